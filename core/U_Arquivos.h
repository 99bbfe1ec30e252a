#pragma once
// File, PDF and format routines: opening and printing files with the desktop's programs, merging PDF
// files, folders, safe file names and the CNPJ/CPF masks. The PDF merge is built into the library
// (qpdf), so there is nothing to install or register at run time.

#include <QString>
#include <QStringList>
#include <functional>

// Opens the file with its associated program; false when the file does not exist.
bool AbreArquivo(const QString& arquivo);
// What opens an existing file (its absolute path); tests replace it to see the file without a program.
extern std::function<void(const QString&)> AbridorArquivo;
// Opens a web address (http or https only) in the default browser; false for any other address.
bool AbreEnderecoWeb(const QString& endereco);
// What opens the address; tests replace it to see the address without a browser.
extern std::function<void(const QString&)> AbridorEnderecoWeb;
// Sends the file to the default printer; false when the file does not exist.
bool ImprimeArquivo(const QString& arquivo);
// What sends an existing file to the printer (its absolute path); tests replace it to see the file.
extern std::function<void(const QString&)> ImpressorArquivo;
// Merges the PDFs, in list order, into nomeArquivo in the temporary folder and returns that path.
// A failure of the merge raises an rtl::Exception with the merge's message.
QString JuntaPDFs(const QStringList& arquivos, const QString& nomeArquivo);
// The same merge written into the folder given (a screen's own temporary folder).
QString JuntaPDFs(const QStringList& arquivos, const QString& nomeArquivo, const QString& pasta);
// The merge needs no outside library: nothing is copied or registered.
void InstalaDLLsPDF(bool mostraMensagem);
// True when the library can be loaded (it is released again at once). The PDF merge libraries the
// screens ask for are built in and always available.
bool DLLDisponivel(const QString& biblioteca);

// Folders, without a trailing separator.
QString PastaTemporaria();

QString NomeArquivoValido(const QString& texto);
QString RemoveCaracteresInvalidos(const QString& texto);
// The digits as "99.999.999/9999-99" / "999.999.999-99"; the argument receives the result too.
// A text without digits raises EConvertError.
QString FormataCNPJ(QString& texto);
QString FormataCPF(QString& texto);
// Rounded to an integer from the decimal value at four places: halves up for positive values, truncated
// toward zero for negative ones.
qint64 ArredondaCurrency(double valor);
// Line breaks removed, then split at every separator; an empty text gives no parts.
QStringList DivideTexto(const QString& texto, const QString& separador);
