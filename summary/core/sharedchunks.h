// SPDX-FileCopyrightText: 2026 Kestrune Development
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

#include <algorithm>
#include <memory>
#include <vector>

namespace summary {

// A list of many items kept in chunks that its copies share: a copy costs a pointer a chunk,
// and changing an item copies that item's chunk first when it is shared. A snapshot of a
// district's summary holds some 200,000 learners, of which an appended run changes one or
// two. A chunk once shared is never written again, so a copy may be read on another thread
// while the list it was taken from goes on changing.
template <typename T> class SharedChunks
{
public:
    static constexpr qsizetype ChunkSize = 1024;

    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = qsizetype;
        using pointer = const T*;
        using reference = const T&;

        const_iterator(const SharedChunks* list, qsizetype at) : m_list(list), m_at(at) {}
        const T& operator*() const { return (*m_list)[m_at]; }
        const T* operator->() const { return &(*m_list)[m_at]; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        const SharedChunks* m_list;
        qsizetype m_at;
    };

    SharedChunks() = default;
    // Both lists share the chunks from now on: neither writes to them again.
    SharedChunks(const SharedChunks& other)
        : m_chunks(other.m_chunks), m_owned(other.m_chunks.size(), 0), m_size(other.m_size)
    {
        other.disown();
    }
    SharedChunks& operator=(const SharedChunks& other)
    {
        if (this != &other) {
            m_chunks = other.m_chunks;
            m_owned.assign(m_chunks.size(), 0);
            m_size = other.m_size;
            other.disown();
        }
        return *this;
    }
    SharedChunks(SharedChunks&&) noexcept = default;
    SharedChunks& operator=(SharedChunks&&) noexcept = default;

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    const T& operator[](qsizetype i) const
    {
        return (*m_chunks[std::size_t(i / ChunkSize)])[std::size_t(i % ChunkSize)];
    }
    // Item `i` to change.
    T& operator[](qsizetype i)
    {
        return own(std::size_t(i / ChunkSize))[std::size_t(i % ChunkSize)];
    }
    T value(qsizetype i) const { return i >= 0 && i < m_size ? (*this)[i] : T(); }
    const T& back() const { return (*this)[m_size - 1]; }
    const T& last() const { return back(); }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, m_size}; }

    void append(T value)
    {
        if (m_size % ChunkSize == 0) {
            m_chunks.push_back(std::make_shared<std::vector<T>>());
            m_chunks.back()->reserve(std::size_t(ChunkSize));
            m_owned.push_back(1);
        }
        own(m_chunks.size() - 1).push_back(std::move(value));
        ++m_size;
    }
    // Grows to `size` items, the new ones as T() makes them.
    void resize(qsizetype size)
    {
        while (m_size < size)
            append(T());
    }
    // Holds `other`'s chunk in place of each of its own whose items are, one by one, `same`
    // as those of `other`'s chunk at the same place: two lists read from the same data then
    // hold it once. `other` is written to by no one any more (a list handed out); the chunks
    // taken are shared, so neither list writes to them again.
    template <typename Same> void shareChunksAlike(const SharedChunks& other, Same same)
    {
        for (std::size_t chunk = 0; chunk < m_chunks.size(); ++chunk)
            shareChunkAlike(chunk, other, same);
    }
    // The same for the chunk that holds item `i`, once it is full: a list made item by item
    // frees its chunks as it goes.
    template <typename Same>
    void shareFullChunkAlike(qsizetype i, const SharedChunks& other, Same same)
    {
        if ((i + 1) % ChunkSize == 0)
            shareChunkAlike(std::size_t(i / ChunkSize), other, same);
    }
    // Whether item `i` is held in the same place as `other`'s item `i` (a chunk shared).
    bool sharesItemWith(const SharedChunks& other, qsizetype i) const
    {
        return &(*this)[i] == &other[i];
    }
    void clear()
    {
        m_chunks.clear();
        m_owned.clear();
        m_size = 0;
    }

private:
    template <typename Same>
    void shareChunkAlike(std::size_t chunk, const SharedChunks& other, Same same)
    {
        if (chunk >= other.m_chunks.size() || m_chunks[chunk] == other.m_chunks[chunk])
            return;
        const std::vector<T>& mine = *m_chunks[chunk];
        const std::vector<T>& theirs = *other.m_chunks[chunk];
        if (std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(), same)) {
            m_chunks[chunk] = other.m_chunks[chunk];
            m_owned[chunk] = 0;
        }
    }
    std::vector<T>& own(std::size_t chunk)
    {
        if (!m_owned[chunk]) {
            auto copy = std::make_shared<std::vector<T>>();
            copy->reserve(std::size_t(ChunkSize));
            *copy = *m_chunks[chunk];
            m_chunks[chunk] = std::move(copy);
            m_owned[chunk] = 1;
        }
        return *m_chunks[chunk];
    }
    // Written only where set: a list shared already is only read, from any thread.
    void disown() const
    {
        for (char& owned : m_owned) {
            if (owned)
                owned = 0;
        }
    }

    std::vector<std::shared_ptr<std::vector<T>>> m_chunks;
    mutable std::vector<char> m_owned; // by chunk: whether only this list holds it
    qsizetype m_size = 0;
};

} // namespace summary
