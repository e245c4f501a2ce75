/*
 * Streams the canonical JSON form of a package value into a sink. Pieces are appended to one
 * buffer, and once the buffer reaches 64 KiB it is handed to the sink and cleared. write recurses
 * through arrays and objects and tests the buffer after each value, so a large document streams
 * out in pieces. The caller must call flush at the end, because the destructor does not.
 */
#include "CanonicalJsonWriter.h"

#include "JsonText.h"

#include <charconv>

namespace {
// The limit is tested only after something has been appended, so the buffer can run past it by the
// size of the last piece.
constexpr std::size_t bufferSize = 1 << 16;
}

CanonicalJsonWriter::CanonicalJsonWriter(Sink sink) : m_sink(std::move(sink))
{
    // The 64 spare bytes spare a reallocation when a small piece carries the buffer over the
    // limit.
    m_buffer.reserve(bufferSize + 64);
}

CanonicalJsonWriter::~CanonicalJsonWriter() = default;

void CanonicalJsonWriter::flush()
{
    // The sink never receives an empty piece from flush.
    if (!m_buffer.empty())
        m_sink(m_buffer);
    m_buffer.clear();
}

void CanonicalJsonWriter::flushWhenFull()
{
    if (m_buffer.size() >= bufferSize)
        flush();
}

void CanonicalJsonWriter::writeRaw(std::string_view text)
{
    m_buffer.append(text);
    flushWhenFull();
}

void CanonicalJsonWriter::writeString(std::string_view text)
{
    JsonText::appendCanonicalString(m_buffer, text);
    flushWhenFull();
}

void CanonicalJsonWriter::writeStringValue(const PackageValue &value)
{
    // A text with escapes is decoded and then escaped again in canonical form. A text without
    // escapes is copied from the document as it stands.
    if (value.hasEscapes()) {
        writeString(value.string());
        return;
    }
    // Without escapes the text holds no quotation mark, backslash, control character
    // or surrogate: it is canonical as it stands.
    const std::string_view raw = value.rawString();
    m_buffer += '"';
    m_buffer.append(raw);
    m_buffer += '"';
    flushWhenFull();
}

void CanonicalJsonWriter::write(const PackageValue &value)
{
    switch (value.type()) {
    // An absent value is written as null, just like an explicit null.
    case PackageValue::Type::Missing:
    case PackageValue::Type::Null:
        m_buffer += "null";
        break;
    case PackageValue::Type::Bool:
        m_buffer += value.isTrue() ? "true" : "false";
        break;
    case PackageValue::Type::Integer:
        // An integer too large for qint64 is copied as its digits, so no digit is lost.
        if (value.isBigInteger()) {
            m_buffer += value.rawString();
        } else {
            // 24 characters hold any qint64, whose longest form is 20 characters including the
            // sign.
            char digits[24];
            m_buffer.append(digits, std::to_chars(digits, digits + sizeof digits, value.toInteger()).ptr);
        }
        break;
    case PackageValue::Type::Real:
        m_buffer += JsonText::realText(value.toReal());
        break;
    case PackageValue::Type::String:
        writeStringValue(value);
        // writeStringValue has already tested the buffer, so the flush test below is skipped.
        return;
    case PackageValue::Type::Array: {
        m_buffer += '[';
        bool first = true;
        // Each nested write ends with its own flush test, so even a single large array reaches the
        // sink in pieces.
        for (const PackageValue item : value.items()) {
            if (!first)
                m_buffer += ',';
            first = false;
            write(item);
        }
        m_buffer += ']';
        break;
    }
    case PackageValue::Type::Object: {
        m_buffer += '{';
        bool first = true;
        for (const PackageValue::Member member : value.members()) {
            if (!first)
                m_buffer += ',';
            first = false;
            // Keys go through the same path as text values, so an escaped key is written again in
            // canonical form.
            writeStringValue(member.key);
            m_buffer += ':';
            write(member.value);
        }
        m_buffer += '}';
        break;
    }
    }
    flushWhenFull();
}

std::string CanonicalJsonWriter::text(const PackageValue &value)
{
    std::string out;
    {
        // The writer lives in an inner scope so that it is destroyed before out is returned.
        CanonicalJsonWriter writer([&out](std::string_view piece) { out.append(piece); });
        writer.write(value);
        // Without this call the last piece, which is under 64 KiB, would never reach out.
        writer.flush();
    }
    return out;
}
