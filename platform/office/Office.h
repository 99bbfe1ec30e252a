#pragma once
// The word processors the document models merge into, driven as their automation servers are:
// "Word.Application" (Documents.Open, Find.Execute, SaveAs, printOut, Close, Quit) and
// "com.sun.star.ServiceManager" (the desktop's LoadComponentFromURL, replace descriptors, setPrinter,
// print, Dispose). A document is edited as the text of its file (RTF for Word, flat ODF for OpenOffice):
// placeholders are found and replaced in that text; nothing inside a document ever runs.
//
//   auto word = office::CreateOleObject("Word.Application");   // rtl::Exception when not installed
//   auto doc = std::static_pointer_cast<office::WordApplication>(word)->Documents().Open(arquivo);
//   while (doc->FindExecute("<<NOME>>", "MARIA")) {}
//
// Which one is installed is told by the caller (the installation's setting): "WORD", "OPENOFFICE" or
// nothing. Showing a document hands its file to the opener, printing to the print output folder
// (a new file there) or to the file printer; both are set by the caller.

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

namespace office {

// "WORD", "OPENOFFICE" or empty (none).
void DefineEditorInstalado(const QString& editor);
QString EditorInstalado();

// What opens a file for the user and what sends a file to a printer; the caller's (the core's routines).
void DefineAbridor(std::function<bool(const QString& arquivo)> abridor);
void DefineImpressor(std::function<bool(const QString& arquivo)> impressor);

class Objeto {
  public:
    virtual ~Objeto() = default;
};

// Creates the automation server of that name; rtl::Exception ("Classe não registrada") when it is not
// installed.
std::shared_ptr<Objeto> CreateOleObject(const QString& progId);

// ---- Word ------------------------------------------------------------------------------------------

class WordApplication;

class WordDocument {
  public:
    WordDocument(WordApplication& app, const QString& arquivo, const QByteArray& conteudo);
    QString FullName() const { return arquivo_; }
    QString Text() const { return texto_; }
    // Content.Find.Execute(FindText, ReplaceWith) replacing one occurrence: true when one was found. The
    // search goes on after the text put in, so a value holding its own placeholder is not found again;
    // a search that finds nothing starts again from the top the next time.
    bool FindExecute(const QString& findText, const QString& replaceWith);
    void SaveAs(const QString& arquivo);
    // Prints the document: its text, saved under its name, goes to the print output folder or the printer.
    void printOut(bool background, int copies);
    void Close(bool saveChanges);
    bool Closed() const { return fechado_; }
    // Writes the text under its name and opens it for the user.
    void Mostra();

  private:
    void Grava(const QString& arquivo) const;
    WordApplication& app_;
    QString arquivo_;
    QString texto_;
    qsizetype posicao_ = 0;
    bool mostrado_ = false;
    bool fechado_ = false;
};

class WordDocuments {
  public:
    explicit WordDocuments(WordApplication& app) : app_(app) {}
    // Opens a fresh copy of the file; rtl::Exception when it cannot be read.
    std::shared_ptr<WordDocument> Open(const QString& arquivo);
    int Count() const;
    const std::vector<std::shared_ptr<WordDocument>>& Items() const { return itens_; }

  private:
    WordApplication& app_;
    std::vector<std::shared_ptr<WordDocument>> itens_;
};

class WordApplication : public Objeto {
  public:
    WordApplication();
    bool Visible() const { return visible_; }
    // Shows the open documents (each written under its name and opened for the user).
    void SetVisible(bool visible);
    WordDocuments& Documents() { return documents_; }
    QString ActivePrinter;
    void Quit(bool saveChanges = false);
    bool Quitted() const { return quitted_; }

  private:
    bool visible_ = false;
    bool quitted_ = false;
    WordDocuments documents_;
};

// ---- OpenOffice ------------------------------------------------------------------------------------

struct PropertyValue {
    QString Name;
    QVariant Value;
};
using PropertyList = std::vector<PropertyValue>;

struct ReplaceDescriptor {
    bool SearchWords = false;
    bool SearchCaseSensitive = false;
    bool SearchRegularExpression = false;
    QString SearchString;
    QString ReplaceString;
};

class OpenOfficeDocument {
  public:
    OpenOfficeDocument(const QString& arquivo, const QByteArray& conteudo, bool oculto);
    QString Url() const { return arquivo_; }
    QString Text() const { return texto_; }
    bool Hidden() const { return oculto_; }
    std::shared_ptr<ReplaceDescriptor> createReplaceDescriptor();
    // Every occurrence replaced in one pass (case as the descriptor says); the number replaced.
    int replaceAll(const ReplaceDescriptor& descritor);
    void setPrinter(const PropertyList& propriedades);
    // "CopyCount" of the list; the merged text goes to the print output folder or the printer.
    void print(const PropertyList& propriedades);
    void Dispose();
    bool Disposed() const { return descartado_; }

  private:
    QString arquivo_;
    QString texto_;
    QString impressora_;
    bool oculto_ = false;
    bool descartado_ = false;
};

class OpenOfficeDesktop : public Objeto {
  public:
    // url "file:///" + path; rtl::Exception when the file cannot be read. Without "Hidden" the document
    // opens in a window of its own (the file is handed to the opener).
    std::shared_ptr<OpenOfficeDocument> LoadComponentFromURL(const QString& url, const QString& frame, int flags,
                                                             const PropertyList& propriedades);
};

class OpenOfficeServiceManager : public Objeto {
  public:
    std::shared_ptr<Objeto> createInstance(const QString& servico);
    PropertyValue Bridge_GetStruct(const QString& estrutura);
};

// The merged text of a printed document: a new file in the print output folder (returned), or a file
// beside the document handed to the printer. rtl::Exception when neither could take it.
QString ImprimeTexto(const QString& documento, const QString& texto, int copias);

}  // namespace office
