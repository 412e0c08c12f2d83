#pragma once
#include <QHash>
#include <QString>
#include <cstdint>
#include <vector>

// A 24-bit RGB colour written 0xRRGGBB.
using Color = std::uint32_t;

// A folder or file by absolute path; the empty text stands for none.
using FolderItem = QString;

// A dictionary whose text keys compare without regard to case. The key is
// kept as it was first given.
template <class V> class CIDictionary {
public:
    bool HasKey(const QString& key) const { return m_items.contains(key.toCaseFolded()); }
    V Value(const QString& key, const V& fallback = V()) const {
        auto it = m_items.constFind(key.toCaseFolded());
        return it == m_items.constEnd() ? fallback : it->second;
    }
    void setValue(const QString& key, const V& value) {
        auto folded = key.toCaseFolded();
        auto it = m_items.find(folded);
        if (it == m_items.end())
            m_items.insert(folded, {key, value});
        else
            it->second = value;
    }
    void Remove(const QString& key) { m_items.remove(key.toCaseFolded()); }
    void Clear() { m_items.clear(); }
    int Count() const { return int(m_items.size()); }
    friend bool operator==(const CIDictionary& a, const CIDictionary& b) { return a.m_items == b.m_items; }
    std::vector<QString> Keys() const {
        std::vector<QString> keys;
        for (const auto& item : m_items)
            keys.push_back(item.first);
        return keys;
    }

private:
    QHash<QString, std::pair<QString, V>> m_items;
};

using Dictionary = CIDictionary<QString>;
