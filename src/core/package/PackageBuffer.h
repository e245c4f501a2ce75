// A large byte buffer for package texts and the document tape. Its bytes are not
// initialised; on Linux it is mapped with transparent huge pages where the system
// allows them, which spares hundreds of thousands of page faults on a large package.
#pragma once

#include <QFile>
#include <QString>
#include <cstddef>
#include <memory>
#include <string_view>

class PackageBuffer
{
public:
    PackageBuffer() = default;
    // Throws std::bad_alloc when the memory cannot be had.
    explicit PackageBuffer(std::size_t size);
    explicit PackageBuffer(std::string_view bytes);
    // The file's bytes, mapped copy-on-write where the platform allows (writing to them
    // never reaches the file). Throws KestrovaError with the file layer's message.
    static PackageBuffer readFile(const QString &path);
    ~PackageBuffer();
    PackageBuffer(PackageBuffer &&other) noexcept;
    PackageBuffer &operator=(PackageBuffer &&other) noexcept;
    PackageBuffer(const PackageBuffer &) = delete;
    PackageBuffer &operator=(const PackageBuffer &) = delete;

    char *data() { return m_data; }
    const char *data() const { return m_data; }
    std::size_t size() const { return m_size; }

private:
    void release();

    char *m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_mapped = 0;
    std::unique_ptr<QFile> m_file;
};
