#include "PackageValue.h"

#include "JsonText.h"
#include "PackageDocument.h"

#include <charconv>
#include <cstring>

PackageValue::Type PackageValue::type() const
{
    if (!m_document)
        return Type::Missing;
    switch (PackageDocument::tagOf(m_document->word(m_position))) {
    case PackageDocument::TagNull:
        return Type::Null;
    case PackageDocument::TagFalse:
    case PackageDocument::TagTrue:
        return Type::Bool;
    case PackageDocument::TagInteger:
    case PackageDocument::TagWideInteger:
    case PackageDocument::TagBigInteger:
        return Type::Integer;
    case PackageDocument::TagReal:
        return Type::Real;
    case PackageDocument::TagString:
        return Type::String;
    case PackageDocument::TagArray:
        return Type::Array;
    case PackageDocument::TagObject:
        return Type::Object;
    }
    return Type::Null;
}

bool PackageValue::isTrue() const
{
    return m_document && PackageDocument::tagOf(m_document->word(m_position)) == PackageDocument::TagTrue;
}

bool PackageValue::isBigInteger() const
{
    return m_document
        && PackageDocument::tagOf(m_document->word(m_position)) == PackageDocument::TagBigInteger;
}

qint64 PackageValue::toInteger() const
{
    if (!m_document)
        return 0;
    const std::uint64_t head = m_document->word(m_position);
    switch (PackageDocument::tagOf(head)) {
    case PackageDocument::TagInteger: {
        const std::uint64_t payload = head & PackageDocument::payloadMask;
        const std::uint64_t sign = std::uint64_t(1) << 55;
        return qint64((payload ^ sign) - sign);
    }
    case PackageDocument::TagWideInteger:
        return qint64(m_document->word(m_position + 1));
    case PackageDocument::TagTrue:
        return 1;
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
        const std::uint64_t bits = m_document->word(m_position + 1);
        double value = 0;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    case PackageDocument::TagBigInteger: {
        const std::string_view digits = m_document->stringAt(m_position);
        double value = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return value;
    }
    default:
        return double(toInteger());
    }
}

std::string_view PackageValue::rawString() const
{
    if (!m_document)
        return {};
    const auto tag = PackageDocument::tagOf(m_document->word(m_position));
    if (tag != PackageDocument::TagString && tag != PackageDocument::TagBigInteger)
        return {};
    return m_document->stringAt(m_position);
}

bool PackageValue::hasEscapes() const
{
    return isString()
        && (PackageDocument::flagsOf(m_document->word(m_position)) & PackageDocument::FlagEscaped);
}

std::string PackageValue::string() const
{
    if (!isString())
        return {};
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
    if (kind != Type::Array && kind != Type::Object)
        return 0;
    return std::size_t(m_document->word(m_position) & PackageDocument::payloadMask);
}

PackageValue PackageValue::member(std::string_view key) const
{
    for (const Member entry : members()) {
        if (entry.key.equals(key))
            return entry.value;
    }
    return {};
}

PackageValue::Range<PackageValue::MemberIterator> PackageValue::members() const
{
    if (!isObject())
        return { MemberIterator(nullptr, 0, 0), MemberIterator(nullptr, 0, 0) };
    const std::uint64_t end = m_document->word(m_position + 1);
    return { MemberIterator(m_document, m_position + 2, end), MemberIterator(m_document, end, end) };
}

PackageValue::Range<PackageValue::ItemIterator> PackageValue::items() const
{
    if (!isArray())
        return { ItemIterator(nullptr, 0), ItemIterator(nullptr, 0) };
    return { ItemIterator(m_document, m_position + 2),
        ItemIterator(m_document, m_document->word(m_position + 1)) };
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

PackageValue::MemberIterator::MemberIterator(
    const PackageDocument *document, std::uint64_t position, std::uint64_t end)
    : m_document(document), m_position(position), m_end(end)
{
    skipHidden();
}

void PackageValue::MemberIterator::skipHidden()
{
    while (m_position != m_end
        && (PackageDocument::flagsOf(m_document->word(m_position)) & PackageDocument::FlagHidden))
        m_position = m_document->next(m_document->valueOfKey(m_position));
}

PackageValue::Member PackageValue::MemberIterator::operator*() const
{
    const std::uint64_t head = m_document->word(m_position);
    std::uint64_t value = m_document->valueOfKey(m_position);
    if (PackageDocument::flagsOf(head) & PackageDocument::FlagRedirected)
        value = m_document->m_redirects.at(m_position);
    return Member { PackageValue(m_document, m_position), PackageValue(m_document, value) };
}

PackageValue::MemberIterator &PackageValue::MemberIterator::operator++()
{
    m_position = m_document->next(m_document->valueOfKey(m_position));
    skipHidden();
    return *this;
}

PackageValue::ItemIterator &PackageValue::ItemIterator::operator++()
{
    m_position = m_document->next(m_position);
    return *this;
}
