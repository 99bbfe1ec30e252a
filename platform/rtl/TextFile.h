#pragma once
// The text file of the print layouts (Pascal's Text): assign a path, open it for writing (Rewrite) or
// appending (Append), write lines ending in CR LF, close it. Text is written in Latin-1, as the
// layouts' printers and the files they feed expect; a letter outside Latin-1 is written as "?".
//
//   rtl::TextFile F;
//   F.AssignFile("nota.txt"); F.Rewrite(); F.Writeln("NOTA 5013"); F.CloseFile();

#include <QFile>
#include <QString>

namespace rtl {

class TextFile {
  public:
    TextFile() = default;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    void AssignFile(const QString& path);
    const QString& FileName() const { return path_; }
    // Creates (or empties) the assigned file; raises an I/O error when it cannot be written.
    void Rewrite();
    // Opens the assigned file for writing at its end, creating it when missing.
    void Append();
    void Write(const QString& text);
    void Writeln(const QString& text = QString());
    void CloseFile();
    bool IsOpen() const { return file_.isOpen(); }

  private:
    void Open(QIODevice::OpenMode mode);
    QString path_;
    QFile file_;
};

}  // namespace rtl
