#pragma once
// Scene variables: a small key-value store that every scene shares for the life of the process.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

class SceneVariables {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    void set(const std::string& key, Value value) { m_values[key] = std::move(value); }
    void erase(const std::string& key) { m_values.erase(key); }
    bool has(const std::string& key) const { return m_values.count(key) != 0; }
    const Value* get(const std::string& key) const {
        auto it = m_values.find(key);
        return it == m_values.end() ? nullptr : &it->second;
    }

    // Typed reads: nothing when the key is missing or holds another kind of value.
    std::optional<bool> getBool(const std::string& key) const {
        const Value* v = get(key);
        if (v && std::holds_alternative<bool>(*v)) return std::get<bool>(*v);
        return std::nullopt;
    }
    std::optional<double> getNumber(const std::string& key) const {
        const Value* v = get(key);
        if (!v) return std::nullopt;
        if (std::holds_alternative<std::int64_t>(*v)) return static_cast<double>(std::get<std::int64_t>(*v));
        if (std::holds_alternative<double>(*v)) return std::get<double>(*v);
        return std::nullopt;
    }
    std::optional<std::string> getString(const std::string& key) const {
        const Value* v = get(key);
        if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(*v);
        return std::nullopt;
    }

private:
    std::map<std::string, Value> m_values;
};

}  // namespace engine
