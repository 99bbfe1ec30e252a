/*
 * Keeps each document as a string in memory, replaces placeholders in it, and writes it back as
 * UTF-8 when it is saved, shown or printed. Three process-wide settings steer this: the installed
 * editor, the opener and the printer. The editor must be set before CreateOleObject, which throws
 * for a server that does not match it. A missing opener is ignored, while printing needs either an
 * output folder or a printer callback. Word documents are replaced one occurrence at a time from a
 * remembered position, OpenOffice ones in a single pass, and both print through ImprimeTexto.
 */
#include "platform/office/Office.h"

#include <QFile>
#include <QFileInfo>

#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Saida.h"

namespace office {

namespace {

// Held inside a function so that it is constructed on first use, whatever the order in which other
// static objects start up. The two accessors below work the same way.
QString& editor() {
    static QString e;
    return e;
}
std::function<bool(const QString&)>& abridor() {
    static std::function<bool(const QString&)> a;
    return a;
}
std::function<bool(const QString&)>& impressor() {
    static std::function<bool(const QString&)> i;
    return i;
}

QByteArray LeArquivo(const QString& arquivo) {
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw rtl::Exception(QStringLiteral("O arquivo %1 não pôde ser aberto.").arg(arquivo));
    return f.readAll();
}

// Replaces the previous content. The file is closed when f leaves scope, so callers can pass the
// path on to the opener or printer right after this returns.
void GravaArquivo(const QString& arquivo, const QString& texto) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(arquivo));
    f.write(texto.toUtf8());
}

void Abre(const QString& arquivo) {
    if (abridor()) abridor()(arquivo);
}

}  // namespace

void DefineEditorInstalado(const QString& e) {
    // Normalised here because CreateOleObject compares exactly: " word " is stored as "WORD".
    editor() = e.trimmed().toUpper();
}
QString EditorInstalado() {
    return editor();
}
void DefineAbridor(std::function<bool(const QString&)> a) {
    abridor() = std::move(a);
}
void DefineImpressor(std::function<bool(const QString&)> i) {
    impressor() = std::move(i);
}

// The name and the installed editor must both match. "word.application" works with "WORD", since
// the name ignores case, but throws with "OPENOFFICE" or with no editor set.
std::shared_ptr<Objeto> CreateOleObject(const QString& progId) {
    if (progId.compare(QLatin1String("Word.Application"), Qt::CaseInsensitive) == 0 &&
        editor() == QLatin1String("WORD"))
        return std::make_shared<WordApplication>();
    if (progId.compare(QLatin1String("com.sun.star.ServiceManager"), Qt::CaseInsensitive) == 0 &&
        editor() == QLatin1String("OPENOFFICE"))
        return std::make_shared<OpenOfficeServiceManager>();
    throw rtl::Exception(QStringLiteral("Classe não registrada: ") + progId);
}

QString ImprimeTexto(const QString& documento, const QString& texto, int copias) {
    const QFileInfo info(documento);
    QString ultimo;
    // Zero or negative counts still print once.
    for (int c = 0; c < qMax(1, copias); ++c) {
        if (!textprint::PastaSaida().isEmpty()) {
            // Each copy gets a file of its own. For "contrato.v2.rtf" the base is "contrato.v2"
            // and the extension ".rtf"; only the last path is returned.
            ultimo = textprint::NovoArquivoSaida(info.completeBaseName(), QLatin1Char('.') + info.suffix());
            GravaArquivo(ultimo, texto);
            continue;
        }
        // Without an output folder the text is written over documento itself, and that path goes
        // to the printer once per copy. If the second of three copies is refused, the first has
        // already been sent.
        GravaArquivo(documento, texto);
        if (!impressor() || !impressor()(documento))
            throw rtl::Exception(QStringLiteral("Não foi possível imprimir o documento ") + info.fileName());
        ultimo = documento;
    }
    return ultimo;
}

// ---- Word ------------------------------------------------------------------------------------------

WordDocument::WordDocument(WordApplication& app, const QString& arquivo, const QByteArray& conteudo)
    : app_(app), arquivo_(arquivo), texto_(QString::fromUtf8(conteudo)) {}

bool WordDocument::FindExecute(const QString& findText, const QString& replaceWith) {
    // An empty text would match at every position, and a caller looping until false would never
    // finish.
    if (findText.isEmpty()) return false;
    // For "<<N>> e <<N>>" with "A", the first call matches at 0 and leaves the position at 1, the
    // second matches at 4, and the third returns false and resets it to 0. The position is shared
    // by all search texts, so run each placeholder until false before starting the next.
    const qsizetype i = texto_.indexOf(findText, posicao_);
    if (i < 0) {
        posicao_ = 0;
        return false;
    }
    texto_.replace(i, findText.size(), replaceWith);
    posicao_ = i + replaceWith.size();
    return true;
}

void WordDocument::Grava(const QString& arquivo) const {
    GravaArquivo(arquivo, texto_);
}

void WordDocument::SaveAs(const QString& arquivo) {
    // Written before the name changes: if the file cannot be opened, the exception leaves the
    // document under its old name.
    Grava(arquivo);
    arquivo_ = arquivo;
}

void WordDocument::printOut(bool, int copies) {
    ImprimeTexto(arquivo_, texto_, copies);
}

void WordDocument::Close(bool saveChanges) {
    if (fechado_) return;
    // Saving comes before the flag, so a document whose file cannot be opened stays open. A second
    // Close does nothing.
    if (saveChanges) Grava(arquivo_);
    fechado_ = true;
}

void WordDocument::Mostra() {
    // A document is shown once. Later edits reach its file only through SaveAs, printing or Close
    // with saving.
    if (fechado_ || mostrado_) return;
    Grava(arquivo_);
    mostrado_ = true;
    Abre(arquivo_);
}

std::shared_ptr<WordDocument> WordDocuments::Open(const QString& arquivo) {
    auto doc = std::make_shared<WordDocument>(app_, arquivo, LeArquivo(arquivo));
    // Closed documents stay in this list too, which is why Count has to filter them.
    itens_.push_back(doc);
    return doc;
}

int WordDocuments::Count() const {
    int n = 0;
    for (const auto& d : itens_)
        if (!d->Closed()) ++n;
    return n;
}

// Passing *this this early works because WordDocuments only stores the reference.
WordApplication::WordApplication() : documents_(*this) {}

void WordApplication::SetVisible(bool visible) {
    visible_ = visible;
    if (!visible) return;
    // Covers the documents open at this moment; one opened later is shown only by another call
    // with true.
    for (const auto& d : documents_.Items()) d->Mostra();
}

void WordApplication::Quit(bool saveChanges) {
    for (const auto& d : documents_.Items()) d->Close(saveChanges);
    quitted_ = true;
}

// ---- OpenOffice ------------------------------------------------------------------------------------

OpenOfficeDocument::OpenOfficeDocument(const QString& arquivo, const QByteArray& conteudo, bool oculto)
    : arquivo_(arquivo), texto_(QString::fromUtf8(conteudo)), oculto_(oculto) {}

std::shared_ptr<ReplaceDescriptor> OpenOfficeDocument::createReplaceDescriptor() {
    return std::make_shared<ReplaceDescriptor>();
}

int OpenOfficeDocument::replaceAll(const ReplaceDescriptor& d) {
    if (d.SearchString.isEmpty()) return 0;
    const Qt::CaseSensitivity cs = d.SearchCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Counted beforehand because QString::replace returns the string, not a number. Ignoring case,
    // "<<nome>>" in "<<NOME>> <<Nome>>" gives 2.
    const int n = int(texto_.count(d.SearchString, cs));
    if (n) texto_.replace(d.SearchString, d.ReplaceString, cs);
    return n;
}

void OpenOfficeDocument::setPrinter(const PropertyList& propriedades) {
    for (const auto& p : propriedades)
        if (p.Name == QLatin1String("Name")) impressora_ = p.Value.toString();
}

void OpenOfficeDocument::print(const PropertyList& propriedades) {
    int copias = 1;
    for (const auto& p : propriedades)
        if (p.Name == QLatin1String("CopyCount")) copias = p.Value.toInt();
    ImprimeTexto(arquivo_, texto_, copias);
}

void OpenOfficeDocument::Dispose() {
    descartado_ = true;
}

std::shared_ptr<OpenOfficeDocument> OpenOfficeDesktop::LoadComponentFromURL(const QString& url, const QString&, int,
                                                                            const PropertyList& propriedades) {
    QString caminho = url;
    if (caminho.startsWith(QLatin1String("file:///"))) caminho = caminho.mid(8);
    if (!caminho.startsWith(QLatin1Char('/')) && !QFileInfo(caminho).isAbsolute()) caminho.prepend(QLatin1Char('/'));
    bool oculto = false;
    for (const auto& p : propriedades)
        if (p.Name == QLatin1String("Hidden")) oculto = p.Value.toBool();
    auto doc = std::make_shared<OpenOfficeDocument>(caminho, LeArquivo(caminho), oculto);
    if (!oculto) Abre(caminho);
    return doc;
}

std::shared_ptr<Objeto> OpenOfficeServiceManager::createInstance(const QString& servico) {
    // Unlike the names in CreateOleObject, this one must match in case as well.
    if (servico == QLatin1String("com.sun.star.frame.Desktop")) return std::make_shared<OpenOfficeDesktop>();
    throw rtl::Exception(QStringLiteral("Serviço desconhecido: ") + servico);
}

PropertyValue OpenOfficeServiceManager::Bridge_GetStruct(const QString&) {
    return PropertyValue{};
}

}  // namespace office
