/*
 * Wraps a QFile so that naming, opening, writing and closing are separate steps; a failed open, or
 * a write with no file open, raises Exception.
 */
#include "platform/rtl/TextFile.h"

#include "platform/rtl/Exceptions.h"

namespace rtl {

void TextFile::AssignFile(const QString& path) {
    // Closing first keeps FileName from naming a file other than the open one.
    CloseFile();
    path_ = path;
}

void TextFile::Open(QIODevice::OpenMode mode) {
    CloseFile();
    file_.setFileName(path_);
    if (path_.isEmpty() || !file_.open(mode))
        throw Exception(QStringLiteral("Erro de E/S: não foi possível abrir o arquivo \"%1\"").arg(path_));
}

void TextFile::Rewrite() {
    Open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void TextFile::Append() {
    Open(QIODevice::WriteOnly | QIODevice::Append);
}

void TextFile::Write(const QString& text) {
    if (!file_.isOpen()) throw Exception(QStringLiteral("Erro de E/S: arquivo não aberto"));
    file_.write(text.toLatin1());
}

void TextFile::Writeln(const QString& text) {
    // The open modes leave out QIODevice::Text, so CR LF is written unchanged.
    Write(text + QStringLiteral("\r\n"));
}

void TextFile::CloseFile() {
    if (file_.isOpen()) file_.close();
}

}  // namespace rtl
