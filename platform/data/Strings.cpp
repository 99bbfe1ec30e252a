/*
 * Keeps the lines in a QStringList and tells the owner about changes through OnChange. The
 * changing methods end in changed(), directly or through Put, Add and Delete, and it calls
 * OnChange at once or, between BeginUpdate and EndUpdate, only notes that a notice is due.
 * Name=value pairs and comma text are not stored apart: they are read from and written to the same
 * lines.
 */
#include "platform/data/Strings.h"

#include "platform/rtl/Exceptions.h"

namespace data {

// Only the lines are copied; this list keeps its own OnChange and update count, so its owner still
// hears of the assignment.
Strings& Strings::operator=(const Strings& other) {
    if (this != &other) {
        lines_ = other.lines_;
        changed();
    }
    return *this;
}

const QString& Strings::operator[](int i) const {
    if (i < 0 || i >= lines_.size())
        throw rtl::Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(i));
    return lines_[i];
}

void Strings::Put(int i, const QString& line) {
    if (i < 0 || i >= lines_.size())
        throw rtl::Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(i));
    lines_[i] = line;
    changed();
}

int Strings::Add(const QString& line) {
    lines_.append(line);
    changed();
    return int(lines_.size()) - 1;
}

void Strings::AddStrings(const QStringList& lines) {
    lines_.append(lines);
    changed();
}

void Strings::Insert(int index, const QString& line) {
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > lines_.size())
        throw rtl::Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
    lines_.insert(index, line);
    changed();
}

void Strings::Delete(int index) {
    if (index < 0 || index >= lines_.size())
        throw rtl::Exception(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
    lines_.removeAt(index);
    changed();
}

void Strings::Clear() {
    // Clearing an empty list gives no notice, as nothing changed.
    if (lines_.isEmpty()) return;
    lines_.clear();
    changed();
}

int Strings::IndexOf(const QString& line) const {
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].compare(line, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QString Strings::Text() const {
    QString text;
    for (const QString& line : lines_) {
        text += line;
        text += u'\n';
    }
    return text;
}

void Strings::SetText(const QString& text) {
    lines_.clear();
    int start = 0;
    const int n = int(text.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        // A break ends a line, so "a\n" is one line and "a\n\n" is "a" and an empty one. Text()
        // therefore reads back as the same lines.
        if (c == u'\r' || c == u'\n') {
            lines_.append(text.mid(start, i - start));
            // Takes CR LF as one break; otherwise the LF would add an empty line.
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            start = i + 1;
        }
    }
    if (start < n) lines_.append(text.mid(start));
    changed();
}

void Strings::Assign(const QStringList& lines) {
    lines_ = lines;
    changed();
}

int Strings::IndexOfName(const QString& name) const {
    for (int i = 0; i < lines_.size(); ++i) {
        const int eq = int(lines_[i].indexOf(u'='));
        // A line without "=" has no name and never matches.
        if (eq >= 0 && lines_[i].left(eq).compare(name, Qt::CaseInsensitive) == 0) return i;
    }
    return -1;
}

QString Strings::Values(const QString& name) const {
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueFromIndex(i);
}

void Strings::SetValues(const QString& name, const QString& value) {
    const int i = IndexOfName(name);
    if (value.isEmpty()) {
        if (i >= 0) Delete(i);
        return;
    }
    // The line keeps its position but takes the caller's spelling of the name.
    if (i >= 0)
        Put(i, name + u'=' + value);
    else
        Add(name + u'=' + value);
}

QString Strings::Names(int i) const {
    const QString& line = (*this)[i];
    const int eq = int(line.indexOf(u'='));
    return eq < 0 ? QString() : line.left(eq);
}

QString Strings::ValueFromIndex(int i) const {
    const QString& line = (*this)[i];
    const int eq = int(line.indexOf(u'='));
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString Strings::CommaText() const {
    QStringList items;
    for (const QString& line : lines_) {
        bool quote = false;
        for (QChar c : line)
            if (c <= u' ' || c == u',' || c == u'"') quote = true;
        if (quote) {
            QString q = line;
            q.replace(u'"', QLatin1String("\"\""));
            items << u'"' + q + u'"';
        } else {
            items << line;
        }
    }
    return items.join(u',');
}

void Strings::SetCommaText(const QString& text) {
    QStringList items;
    int i = 0;
    const int n = int(text.size());
    auto skipBlanks = [&] {
        while (i < n && text[i] <= u' ') ++i;
    };
    skipBlanks();
    while (i < n) {
        QString item;
        if (text[i] == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == u'"') {
                    // A doubled quote inside quotes stands for one. A quoted item with no closing
                    // quote runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text[i++];
            }
        } else {
            while (i < n && text[i] > u' ' && text[i] != u',') item += text[i++];
        }
        // Blanks separate items as commas do, so "a b" gives two items, while "a,,b" gives an
        // empty one between them.
        items << item;
        skipBlanks();
        if (i < n && text[i] == u',') {
            ++i;
            skipBlanks();
            // A comma at the end is followed by an empty item: "a," gives "a" and "".
            if (i >= n) items << QString();
        }
    }
    lines_ = items;
    changed();
}

void Strings::BeginUpdate() {
    ++updateCount_;
}

void Strings::EndUpdate() {
    // With nested batches only the outermost end gives the notice; an end without a begin is
    // ignored.
    if (updateCount_ > 0 && --updateCount_ == 0 && pendingChange_) {
        // Reset before the call, so that changes made by OnChange itself start afresh.
        pendingChange_ = false;
        if (OnChange) OnChange();
    }
}

void Strings::changed() {
    if (updateCount_ > 0) {
        pendingChange_ = true;
        return;
    }
    if (OnChange) OnChange();
}

}  // namespace data
