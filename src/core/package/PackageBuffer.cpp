/*
 * Owns one block of bytes from one of three sources: an anonymous mapping for large sizes on
 * Linux, a copy-on-write mapping of a file, or a plain array. release() tells the sources apart by
 * m_file first, then m_mapped, and frees each the matching way. Moves hand the block over and
 * leave the source empty.
 */
#include "PackageBuffer.h"

#include "Error.h"

#include <QFile>
#include <cstring>
#include <new>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {
// From 1 MiB up the memory is mapped: for example 4 MiB is mapped, while 512 KiB comes from new[].
constexpr std::size_t mappedFrom = std::size_t(1) << 20;
}

PackageBuffer::PackageBuffer(std::size_t size) : m_size(size)
{
#ifdef __linux__
    if (size >= mappedFrom) {
        void *memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (memory == MAP_FAILED)
            throw std::bad_alloc();
        madvise(memory, size, MADV_HUGEPAGE);
        m_data = static_cast<char *>(memory);
        m_mapped = size;
        return;
    }
#endif
    // A zero size still allocates one byte, so data() is not null for a buffer built this way.
    m_data = new char[size == 0 ? 1 : size];
}

PackageBuffer::PackageBuffer(std::string_view bytes) : PackageBuffer(bytes.size())
{
    if (!bytes.empty())
        std::memcpy(m_data, bytes.data(), bytes.size());
}

PackageBuffer PackageBuffer::readFile(const QString &path)
{
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly))
        throw KestrovaError(file->errorString());
    const qint64 size = file->size();
    if (size > 0) {
        if (uchar *mapped = file->map(0, size, QFileDevice::MapPrivateOption)) {
            PackageBuffer buffer;
            buffer.m_data = reinterpret_cast<char *>(mapped);
            buffer.m_size = std::size_t(size);
            // The QFile must outlive the mapping, which release() undoes through it.
            buffer.m_file = std::move(file);
            return buffer;
        }
    }
    PackageBuffer buffer { std::size_t(size) };
    if (file->read(buffer.data(), size) != size)
        throw KestrovaError(file->errorString());
    return buffer;
}

PackageBuffer::~PackageBuffer()
{
    release();
}

PackageBuffer::PackageBuffer(PackageBuffer &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_mapped(std::exchange(other.m_mapped, 0)),
      m_file(std::move(other.m_file))
{ }

PackageBuffer &PackageBuffer::operator=(PackageBuffer &&other) noexcept
{
    if (this != &other) {
        // The moved-from buffer is left null and zero, so its own release() frees nothing.
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, 0);
        m_file = std::move(other.m_file);
    }
    return *this;
}

void PackageBuffer::release()
{
    // Checked first because a file mapping leaves m_mapped at zero and must never reach delete[].
    if (m_file) {
        m_file->unmap(reinterpret_cast<uchar *>(m_data));
        m_file.reset();
        m_data = nullptr;
        return;
    }
#ifdef __linux__
    if (m_mapped) {
        munmap(m_data, m_mapped);
        m_data = nullptr;
        m_mapped = 0;
        return;
    }
#endif
    delete[] m_data;
    m_data = nullptr;
}
