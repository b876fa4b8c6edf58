// The fuzzer's input as a file that a reader opens by its name, kept in
// memory (a memfd) so that a run touches no disk.
//
//     const FuzzInputFile file(data, size);
//     IniFile ini(file.Path());
#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

class FuzzInputFile
{
public:
    FuzzInputFile(const uint8_t* data, size_t size)
    {
        m_fd = memfd_create("fuzz-input", MFD_CLOEXEC);
        if (m_fd < 0)
            __builtin_trap();
        for (size_t done = 0; done < size;) {
            const ssize_t written = ::write(m_fd, data + done, size - done);
            if (written <= 0)
                __builtin_trap();
            done += size_t(written);
        }
    }
    ~FuzzInputFile() { ::close(m_fd); }
    FuzzInputFile(const FuzzInputFile&) = delete;
    FuzzInputFile& operator=(const FuzzInputFile&) = delete;

    QString Path() const { return QStringLiteral("/proc/self/fd/%1").arg(m_fd); }

private:
    int m_fd = -1;
};
