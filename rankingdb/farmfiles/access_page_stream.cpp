#include "rankingdb/farmfiles/access_page_stream.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

struct AccessPageStream::State
{
    int fd = -1;
    qint64 size = 0;
    qint64 pageSize = 1;
    qint64 position = 0;
    qint64 readsLeft = 0;
    bool pastEnd = false;
    bool budgetSpent = false;
    bool closed = false;
    std::vector<char> buffer;
};

namespace {

using State = AccessPageStream::State;

// Where the stream says its end is.  The library compares a page's offset
// with the end before it reads; past that point it would hand out a page of
// zeros for a page the file lacks.  With the end far away every page read
// comes here, where a page that is not whole in the file fails.
constexpr qint64 kReportedEnd = qint64(1) << 52;

ssize_t readPages(void* cookie, char* buffer, size_t size)
{
    auto* state = static_cast<State*>(cookie);
    if (state->pastEnd || state->budgetSpent) {
        errno = EIO;
        return -1;
    }
    // A read that begins at the end asks for a page the file lacks; one
    // that begins before it is cut to the end (the stream reads whole pages
    // into a buffer of one page, so only a file of no whole pages gets a
    // short page).
    if (state->position < 0 || state->position >= state->size) {
        state->pastEnd = true;
        errno = EIO;
        return -1;
    }
    if (state->readsLeft <= 0) {
        state->budgetSpent = true;
        errno = EIO;
        return -1;
    }
    const qint64 wanted = std::min<qint64>(qint64(size), state->size - state->position);
    state->readsLeft -= std::max<qint64>(1, (wanted + state->pageSize - 1) / state->pageSize);
    qint64 done = 0;
    while (done < wanted) {
        const ssize_t got = ::pread(state->fd, buffer + done, size_t(wanted - done), off_t(state->position + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            // The file shrank while it was read.
            state->pastEnd = true;
            errno = EIO;
            return -1;
        }
        done += got;
    }
    state->position += done;
    return ssize_t(done);
}

int seekPages(void* cookie, off64_t* offset, int whence)
{
    auto* state = static_cast<State*>(cookie);
    qint64 target = *offset;
    if (whence == SEEK_CUR)
        target += state->position;
    else if (whence == SEEK_END)
        target += kReportedEnd;
    if (target < 0) {
        errno = EINVAL;
        return -1;
    }
    state->position = target;
    *offset = target;
    return 0;
}

int closePages(void* cookie)
{
    auto* state = static_cast<State*>(cookie);
    if (state->fd >= 0)
        ::close(state->fd);
    state->fd = -1;
    state->closed = true;
    return 0;
}

// Standard error as the program writes it, and the depth of muting of each
// thread.  The library writes to the stream "stderr" names, so that name is
// pointed once at a filter that passes every thread's text to the original
// stream except while the writing thread is muted.
thread_local int tMutedDepth = 0;
FILE* gOriginalStderr = nullptr;

ssize_t writeFiltered(void*, const char* buffer, size_t size)
{
    if (tMutedDepth > 0)
        return ssize_t(size);
    return ssize_t(std::fwrite(buffer, 1, size, gOriginalStderr));
}

void installStderrFilter()
{
    static std::once_flag once;
    std::call_once(once, [] {
        cookie_io_functions_t functions{nullptr, writeFiltered, nullptr, nullptr};
        FILE* filter = fopencookie(nullptr, "w", functions);
        if (!filter)
            return;
        std::setvbuf(filter, nullptr, _IONBF, 0);
        std::fflush(stderr);
        gOriginalStderr = stderr;
        stderr = filter;
    });
}

} // namespace

std::unique_ptr<AccessPageStream> AccessPageStream::Open(const QString& path, qint64 pageSize)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || pageSize <= 0) {
        ::close(fd);
        return nullptr;
    }
    std::unique_ptr<AccessPageStream> pages(new AccessPageStream);
    pages->m_state = std::make_unique<State>();
    State& state = *pages->m_state;
    state.fd = fd;
    state.size = info.st_size;
    state.pageSize = pageSize;
    cookie_io_functions_t functions{readPages, nullptr, seekPages, closePages};
    pages->m_stream = fopencookie(&state, "r", functions);
    if (!pages->m_stream) {
        ::close(fd);
        return nullptr;
    }
    // A buffer of one page: the library reads page by page, and an
    // unbuffered stream would be read byte by byte.
    state.buffer.resize(size_t(pageSize));
    std::setvbuf(pages->m_stream, state.buffer.data(), _IOFBF, state.buffer.size());
    return pages;
}

AccessPageStream::~AccessPageStream()
{
    if (m_stream && !m_state->closed)
        std::fclose(m_stream);
}

bool AccessPageStream::WholePages() const
{
    return m_state->size % m_state->pageSize == 0;
}

qint64 AccessPageStream::PageCount() const
{
    return m_state->size / m_state->pageSize;
}

void AccessPageStream::SetBudget(qint64 pageReads)
{
    m_state->readsLeft = pageReads;
}

bool AccessPageStream::PastEnd() const
{
    return m_state->pastEnd;
}

void AccessPageStream::NoteMissingPage()
{
    m_state->pastEnd = true;
}

bool AccessPageStream::BudgetSpent() const
{
    return m_state->budgetSpent;
}

MdbMessagesMuted::MdbMessagesMuted()
{
    installStderrFilter();
    ++tMutedDepth;
}

MdbMessagesMuted::~MdbMessagesMuted()
{
    --tMutedDepth;
}
