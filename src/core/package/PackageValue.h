// A read-only view of one value of a PackageDocument.
//
// Texts are handed out as UTF-8; an unpaired surrogate written as an escape in the
// document is kept as its three-byte (generalised UTF-8) form so that it can be written
// back as the same escape. Objects list their members in the order in which the keys
// first appear in the document; a key that the document repeats keeps its first place
// and its last value.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <string_view>

class PackageDocument;

class PackageValue
{
public:
    enum class Type { Missing, Null, Bool, Integer, Real, String, Array, Object };

    PackageValue() = default;

    Type type() const;
    bool isMissing() const { return m_document == nullptr; }
    bool isNull() const { return type() == Type::Null; }
    // Missing or null.
    bool isAbsent() const { return isMissing() || isNull(); }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }
    bool isTrue() const;

    // An integer that does not fit 64 bits is kept as its digits.
    bool isBigInteger() const;
    qint64 toInteger() const;
    double toReal() const;

    // The decoded text of a string.
    std::string string() const;
    // The text as written between the quotation marks, and whether it holds escapes.
    std::string_view rawString() const;
    bool hasEscapes() const;
    // True when the string equals `text` (compared after decoding).
    bool equals(std::string_view text) const;

    // The value's text form: a text as itself, numbers in their canonical form, true,
    // false and null as those words, an array as "[a, b]" and an object as "{k: v}"
    // with the items' text forms.
    QString text() const;
    std::string textUtf8() const;

    // Members of an object or items of an array; 0 for any other value.
    std::size_t size() const;
    // The member `key` of an object; missing when absent or when this is no object.
    PackageValue member(std::string_view key) const;

    class Member;
    class MemberIterator;
    class ItemIterator;
    template<typename Iterator> struct Range
    {
        Iterator first;
        Iterator last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };
    // Empty ranges for values that are no object or array.
    Range<MemberIterator> members() const;
    Range<ItemIterator> items() const;

    // A short description of the kind of value ("an object", "a string", ...).
    QString kindName() const;

private:
    friend class PackageDocument;
    PackageValue(const PackageDocument *document, std::uint64_t position)
        : m_document(document), m_position(position)
    { }

    const PackageDocument *m_document = nullptr;
    std::uint64_t m_position = 0;
};

class PackageValue::Member
{
public:
    PackageValue key;
    PackageValue value;
};

class PackageValue::MemberIterator
{
public:
    Member operator*() const;
    MemberIterator &operator++();
    bool operator==(const MemberIterator &other) const { return m_position == other.m_position; }

private:
    friend class PackageValue;
    MemberIterator(const PackageDocument *document, std::uint64_t position, std::uint64_t end);
    void skipHidden();

    const PackageDocument *m_document = nullptr;
    std::uint64_t m_position = 0;
    std::uint64_t m_end = 0;
};

class PackageValue::ItemIterator
{
public:
    PackageValue operator*() const { return PackageValue(m_document, m_position); }
    ItemIterator &operator++();
    bool operator==(const ItemIterator &other) const { return m_position == other.m_position; }

private:
    friend class PackageValue;
    ItemIterator(const PackageDocument *document, std::uint64_t position)
        : m_document(document), m_position(position)
    { }

    const PackageDocument *m_document = nullptr;
    std::uint64_t m_position = 0;
};

// The inline accessors.
#include "PackageDocument.h"
