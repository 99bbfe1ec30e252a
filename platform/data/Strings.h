#pragma once
// The classic string list: lines of text, name=value pairs, and a change notice for its owner
// (a query's SQL closes the query and rebuilds its parameters when it changes).

#include <QString>
#include <QStringList>
#include <functional>

namespace data {

class Strings {
  public:
    Strings() = default;
    Strings(const Strings& other) : lines_(other.lines_) {}
    Strings& operator=(const Strings& other);

    int Count() const { return int(lines_.size()); }
    const QString& operator[](int i) const;
    QString Get(int i) const { return (*this)[i]; }
    void Put(int i, const QString& line);

    int Add(const QString& line);
    void AddStrings(const QStringList& lines);
    void Insert(int index, const QString& line);
    void Delete(int index);
    void Clear();
    // Position of the first line equal to it, letter case ignored as the classic list does; -1 when none.
    int IndexOf(const QString& line) const;

    // Lines, each ended by a line break ("\n"); an empty list gives an empty text.
    QString Text() const;
    // Splits on CR LF, LF or CR; replaces every line.
    void SetText(const QString& text);
    void Assign(const Strings& other) { SetText(other.Text()); }
    void Assign(const QStringList& lines);

    // Name=value lines: the value of the first line named so (case-insensitive), "" when none.
    QString Values(const QString& name) const;
    // Sets, adds or (with an empty value) removes the line of that name.
    void SetValues(const QString& name, const QString& value);
    QString Names(int i) const;
    QString ValueFromIndex(int i) const;
    int IndexOfName(const QString& name) const;

    // Comma text: items separated by commas, quoted with '"' when they hold blanks, commas or quotes.
    QString CommaText() const;
    void SetCommaText(const QString& text);

    const QStringList& Lines() const { return lines_; }

    // Batches several changes into one notice.
    void BeginUpdate();
    void EndUpdate();

    // Called after every change of the list.
    std::function<void()> OnChange;

  private:
    void changed();
    QStringList lines_;
    int updateCount_ = 0;
    bool pendingChange_ = false;
};

}  // namespace data
