#pragma once
// A map that threads share, under the rules of Guarded: every call holds the lock for
// its length, and what comes out is a copy, never a reference or an iterator into the map.
#include <cstddef>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "CommonTools/session/Guarded.h"

template <typename K, typename V>
class GuardedMap {
 public:
  using Map = std::map<K, V>;

  std::optional<V> Find(const K& key) const {
    return map_.Read([&key](const Map& map) -> std::optional<V> {
      const auto [found, past] = map.equal_range(key);
      if (found == past) return std::nullopt;
      return found->second;
    });
  }

  // The value under `key`; throws std::out_of_range when there is none.
  V At(const K& key) const {
    std::optional<V> value = Find(key);
    if (!value) throw std::out_of_range("no such key in the map");
    return std::move(*value);
  }

  bool Contains(const K& key) const {
    return map_.Read([&key](const Map& map) {
      const auto [found, past] = map.equal_range(key);
      return found != past;
    });
  }

  std::size_t Size() const {
    return map_.Read([](const Map& map) { return map.size(); });
  }

  bool Empty() const {
    return map_.Read([](const Map& map) { return map.empty(); });
  }

  Map Copy() const { return map_.Get(); }

  // Adds the value or replaces the one under the same key.
  void Put(const K& key, V value) {
    map_.Change([&](Map& map) { map.insert_or_assign(key, std::move(value)); });
  }

  // Adds the value unless the key is there already; says whether it added it.
  bool Insert(const K& key, V value) {
    return map_.Change([&](Map& map) { return map.emplace(key, std::move(value)).second; });
  }

  // Changes the value under `key` in place with fn(V&); says whether there was one.
  template <typename Fn>
  bool Update(const K& key, Fn&& fn) {
    return map_.Change([&](Map& map) {
      const auto [found, past] = map.equal_range(key);
      if (found == past) return false;
      std::forward<Fn>(fn)(found->second);
      return true;
    });
  }

  bool Erase(const K& key) {
    return map_.Change([&key](Map& map) { return static_cast<bool>(map.extract(key)); });
  }

  void Clear() {
    map_.Set(Map());
  }

  void Assign(Map map) { map_.Set(std::move(map)); }

  // Exchanges the whole map with `other` in one step; `other` is left holding the old one.
  void Swap(Map& other) { map_.Swap(other); }

  // fn(const Map&) under the lock, for a walk or several look-ups that must agree.
  template <typename Fn>
  decltype(auto) Read(Fn&& fn) const {
    return map_.Read(std::forward<Fn>(fn));
  }

  // fn(Map&) under the lock, for a change of several entries in one step.
  template <typename Fn>
  decltype(auto) Change(Fn&& fn) {
    return map_.Change(std::forward<Fn>(fn));
  }

 private:
  Guarded<Map> map_;
};
