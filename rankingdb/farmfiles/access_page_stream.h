// The pages of an Access file as libmdb reads them, with the guards that the
// library lacks.  The library reads a page past the end of a file cut short
// as a page of zeros and walks on over it, and it follows the chains of
// pages a file claims without counting them; a damaged file can then keep
// it busy for ever.  Through this stream a page that does not lie whole
// inside the file cannot be read, and the number of page reads is bounded.
// Either event leaves the stream failed for good (the file is damaged), and
// the reader refuses the file instead of trusting what the library made of
// it.
//
//     std::unique_ptr<AccessPageStream> pages = AccessPageStream::Open(path, mdb->fmt->pg_size);
//     pages->SetBudget(AccessPageStream::BudgetFor(pages->PageCount()));
//     ... hand pages->Stream() to the library in place of its own ...
//     if (pages->Failed()) ... the file is damaged ...
//
// The library also writes its warnings to standard error, millions of lines
// for some damaged files; code that calls it holds an MdbMessagesMuted for
// the time, which keeps what the library writes from that thread off the
// terminal while other threads' messages pass.
#pragma once

#include <QString>
#include <cstdio>
#include <memory>

class AccessPageStream
{
public:
    // Null when the file cannot be opened.  Every page the library reads
    // comes from the file itself.
    static std::unique_ptr<AccessPageStream> Open(const QString& path, qint64 pageSize);
    ~AccessPageStream();
    AccessPageStream(const AccessPageStream&) = delete;
    AccessPageStream& operator=(const AccessPageStream&) = delete;

    // The stream to give the library; closing it (as the library does when
    // it closes the database) closes the file, not this object.
    FILE* Stream() const { return m_stream; }
    // False when the size is no whole number of pages: the file was cut
    // short (or grown by something that is not the database engine).
    bool WholePages() const;
    qint64 PageCount() const;

    // Page reads allowed from now on.  Reading every table of an intact
    // file reads each page a few times at most (the long values of a table
    // more often); the fixed part leaves room for tables whose many long
    // values lie on few pages.
    static qint64 BudgetFor(qint64 pageCount) { return 32 * pageCount + 65536; }
    void SetBudget(qint64 pageReads);

    bool Failed() const { return PastEnd() || BudgetSpent(); }
    // A page was asked for that the file does not hold whole.
    bool PastEnd() const;
    // Fails the stream as past its end: the caller found the file naming a
    // page it does not hold before the library asked for it.
    void NoteMissingPage();
    bool BudgetSpent() const;

    struct State;

private:
    AccessPageStream() = default;

    std::unique_ptr<State> m_state;
    FILE* m_stream = nullptr;
};

// While an object lives, what libmdb writes to standard error from this
// thread is dropped.  Nestable.
class MdbMessagesMuted
{
public:
    MdbMessagesMuted();
    ~MdbMessagesMuted();
    MdbMessagesMuted(const MdbMessagesMuted&) = delete;
    MdbMessagesMuted& operator=(const MdbMessagesMuted&) = delete;
};
