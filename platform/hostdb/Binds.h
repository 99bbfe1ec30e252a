#pragma once
// Bind values of a statement or block: ":name" placeholders, names case-insensitive (kept upper case).

#include <QString>
#include <QVariant>
#include <vector>

namespace hostdb {

// The type a value is bound with (the data-access layer's parameter types).
enum class BindType { Unknown, Float, Integer, String, Date, DateTime, Boolean, Blob, Clob };

struct Bind {
    QString name;          // upper case, without the colon
    QVariant value;        // invalid QVariant = Null
    BindType type = BindType::Unknown;
    bool output = false;   // written back by blocks (OUT / IN OUT)
};

class Binds {
public:
    Binds() = default;
    Binds(std::initializer_list<std::pair<QString, QVariant>> values) {
        for (const auto& [name, value] : values) set(name, value);
    }
    // Adds or replaces a value; the type is kept when the bind exists and none is given.
    Bind& set(const QString& name, const QVariant& value, BindType type = BindType::Unknown) {
        Bind* b = find(name);
        if (!b) {
            binds_.push_back(Bind{name.toUpper(), value, type, false});
            return binds_.back();
        }
        b->value = value;
        if (type != BindType::Unknown) b->type = type;
        return *b;
    }
    Bind* find(const QString& name) {
        const QString key = normalized(name);
        for (auto& b : binds_)
            if (b.name == key) return &b;
        return nullptr;
    }
    const Bind* find(const QString& name) const { return const_cast<Binds*>(this)->find(name); }
    bool contains(const QString& name) const { return find(name) != nullptr; }
    QVariant value(const QString& name) const {
        const Bind* b = find(name);
        return b ? b->value : QVariant();
    }
    std::vector<Bind>& all() { return binds_; }
    const std::vector<Bind>& all() const { return binds_; }
    bool empty() const { return binds_.empty(); }

private:
    static QString normalized(const QString& name) {
        return (name.startsWith(u':') ? name.mid(1) : name).toUpper();
    }
    std::vector<Bind> binds_;
};

}  // namespace hostdb
