/*
 * Reads values out of a PackageDocument's tape of 64-bit words. A value's head word carries a tag
 * and a payload; some kinds take the following word, or text held by the document. The numeric
 * accessors convert between kinds rather than failing, and the string accessors decode only
 * strings that hold escapes. textUtf8 builds the text form recursively through items and members.
 * A default-constructed value has no document and reads as missing.
 */
#include "PackageValue.h"

#include "JsonText.h"
#include "PackageDocument.h"

#include <charconv>
#include <cstring>

qint64 PackageValue::toInteger() const
{
    if (!m_document)
        return 0;
    const std::uint64_t head = m_document->word(m_position);
    switch (PackageDocument::tagOf(head)) {
    case PackageDocument::TagInteger: {
        // Bit 55 is the payload's sign bit: flipping it and subtracting it sign-extends. Payload 5
        // gives 5, and payload 2^56−1 gives (2^55−1) − 2^55 = −1.
        const std::uint64_t payload = head & PackageDocument::payloadMask;
        const std::uint64_t sign = std::uint64_t(1) << 55;
        return qint64((payload ^ sign) - sign);
    }
    case PackageDocument::TagWideInteger:
        // A wide integer keeps all 64 bits in the word after the head.
        return qint64(m_document->word(m_position + 1));
    case PackageDocument::TagTrue:
        return 1;
    // The conversion truncates toward zero (2.9 gives 2); big integers fall to the default and
    // give 0.
    case PackageDocument::TagReal:
        return qint64(toReal());
    default:
        return 0;
    }
}

double PackageValue::toReal() const
{
    if (!m_document)
        return 0;
    const std::uint64_t head = m_document->word(m_position);
    switch (PackageDocument::tagOf(head)) {
    case PackageDocument::TagReal: {
        // The word after the head holds the double's bit pattern, copied out with memcpy.
        const std::uint64_t bits = m_document->word(m_position + 1);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case PackageDocument::TagBigInteger: {
        const std::string_view digits = m_document->stringAt(m_position);
        double value = 0;
        // On a parse failure from_chars leaves `value` untouched, so it stays 0.
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value;
    }
    default:
        // Every other kind goes through toInteger, so true gives 1.0, while false, null, strings
        // and containers give 0.
        return double(toInteger());
    }
}

std::string PackageValue::string() const
{
    if (!isString())
        return {};
    // Decoding runs only when the string holds escapes; otherwise the raw text is copied as is.
    return hasEscapes() ? JsonText::decodeString(rawString()) : std::string(rawString());
}

bool PackageValue::equals(std::string_view text) const
{
    if (!isString())
        return false;
    return hasEscapes() ? JsonText::decodeString(rawString()) == text : rawString() == text;
}

std::string PackageValue::textUtf8() const
{
    switch (type()) {
    case Type::Missing:
    case Type::Null:
        return "null";
    case Type::Bool:
        return isTrue() ? "true" : "false";
    case Type::Integer:
        // A big integer keeps its written digits, because toInteger would give 0 for it.
        return isBigInteger() ? std::string(rawString()) : std::to_string(toInteger());
    case Type::Real:
        return JsonText::realText(toReal());
    case Type::String:
        return string();
    case Type::Array: {
        std::string out = "[";
        bool first = true;
        for (const PackageValue item : items()) {
            if (!first)
                out += ", ";
            first = false;
            out += item.textUtf8();
        }
        return out + "]";
    }
    case Type::Object: {
        std::string out = "{";
        bool first = true;
        for (const Member member : members()) {
            if (!first)
                out += ", ";
            first = false;
            // Keys are written decoded and without quotation marks, so {"a":[1,true]} gives "{a:
            // [1, true]}".
            out += member.key.string();
            out += ": ";
            out += member.value.textUtf8();
        }
        return out + "}";
    }
    }
    return {};
}

QString PackageValue::text() const
{
    const std::string utf8 = textUtf8();
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

std::size_t PackageValue::size() const
{
    const Type kind = type();
    // Only containers keep a count, in the head word's payload; every other type gives 0.
    if (kind != Type::Array && kind != Type::Object)
        return 0;
    return std::size_t(m_document->word(m_position) & PackageDocument::payloadMask);
}

PackageValue PackageValue::member(std::string_view key) const
{
    // A linear scan. Since a repeated key is listed once with its last value, the first match is
    // the value the document ends with.
    for (const Member entry : members()) {
        if (entry.key.equals(key))
            return entry.value;
    }
    return {};
}

QString PackageValue::kindName() const
{
    switch (type()) {
    case Type::Missing:
        return QStringLiteral("nothing");
    case Type::Null:
        return QStringLiteral("null");
    case Type::Bool:
        return QStringLiteral("a boolean");
    case Type::Integer:
    case Type::Real:
        return QStringLiteral("a number");
    case Type::String:
        return QStringLiteral("a string");
    case Type::Array:
        return QStringLiteral("an array");
    case Type::Object:
        return QStringLiteral("an object");
    }
    return {};
}
