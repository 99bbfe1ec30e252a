#pragma once
// The run of a user-defined document model, shared by the model screen and the transport-documents
// dialog: the run-time query set built from the model's query rows, and its output as a report (the
// stored template fed by the "RBpp_" pipelines) or as word-processor documents, one per record of the
// top-level queries with every "<<FIELD>>" replaced by the record's value.
//
// The two screens differ in a few options (query prefix, parameter typing or master links, when the
// word processor starts, which slot a record's document takes, how printing chooses the printer and
// which messages are shown), given once when the screen builds its engine.
//
// A model's queries are texts users keep in the database: each runs only when it is one read-only
// statement, with its values as bound parameters. Documents are written into a folder of the user's
// own, made for the run and removed when the word processor is closed.

#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace data {
class Dataset;
class DataSource;
class Query;
}  // namespace data
namespace report {
class Pipeline;
class Report;
}  // namespace report
namespace office {
class WordApplication;
class WordDocument;
class OpenOfficeServiceManager;
class OpenOfficeDesktop;
class OpenOfficeDocument;
}  // namespace office
namespace ui {
class Component;
class Form;
class PrintDialog;
}  // namespace ui

struct TOpcoesModeloDocumento {
    // "RBqry_" (model screen) or "RBspd_" (transport dialog).
    QString Prefixo = QStringLiteral("RBqry_");
    // Model screen: parameters typed and defaulted from the parameter rows. Transport dialog: detail
    // queries linked to their masters, top-level queries refreshing their details.
    bool LigaMestres = false;
    // Transport dialog: the word processor is started once per click by the screen, each record's
    // document goes into slot Contador - 1, printing uses the current printer with one copy, and no
    // message is shown per model.
    bool Transporte = false;
};

class TModeloDocumento {
  public:
    // owner: the running form (owner of the report and its viewer). The model row gives NOME_ARQUIVO and
    // MODELO (and DESCRICAO when it has one). atribuiParametros puts the screen's values into the query
    // set once it is built.
    TModeloDocumento(ui::Form& owner, TOpcoesModeloDocumento opcoes, std::function<data::Dataset*()> linhaModelo,
                     std::function<void(double modelo)> atribuiParametros = {});
    ~TModeloDocumento();

    ui::Component* B_Visualiza = nullptr;
    ui::Component* B_Imprime = nullptr;
    // The print dialog of word-processor prints (model screen); null prints on the current printer.
    ui::PrintDialog* PrintDialog1 = nullptr;
    // The user's temporary folder, ending with a separator.
    QString DiretorioTemp;
    // Transport dialog: the number of models run in the current click.
    int cont = 0;

    // ---- run-time query set ----
    // tipo "R" makes the report pipelines as well.
    void CriaConsultasModelo(const QString& tipo, double modelo);
    void LiberaConsultasModelo(double modelo);
    void AtualizaDetalhes(data::Dataset& dataset);
    // The run-time query of that name (prefix included), or null.
    data::Query* Consulta(const QString& nome) const;
    QStringList NomesConsultas() const;

    // Refuses, with "Consulta do modelo não permitida: " + name and a silent abort, a text that is not one
    // read-only statement.
    static void VerificaConsulta(const QString& sql, const QString& nome);

    // ---- output ----
    void VisualizaRelatorio(double modelo);
    void ImprimeRelatorio(double modelo);
    QString VerificaEditor();
    void VisualizaDocumentoEditor(ui::Component* botao, double modelo);
    void ImprimeDocumentoEditor(ui::Component* botao, double modelo);
    void IniciaWord();
    void IniciaOpenOffice();
    void AbreModeloWord(ui::Component* botao, double modelo);
    void AbreModeloOpenOffice(ui::Component* botao, double modelo);
    void MesclaDocumento(const QString& arquivo, const QString& editor, ui::Component* botao, double modelo);
    void AbreDocumentoWord(const QString& arquivo, int slot);
    void AbreDocumentoOpenOffice(const QString& arquivo, int slot, ui::Component* botao);
    void ImprimeWord(ui::Component* botao, double modelo);
    void ImprimeOpenOffice(ui::Component* botao, double modelo);
    int TrabalhosNaFila();
    void FechaEditor();
    // The no-software message.
    static void AvisoSemEditor();

    std::unique_ptr<report::Report> CurrentReport;
    std::shared_ptr<office::WordApplication> MSWord;
    std::vector<std::shared_ptr<office::WordDocument>> DocWord;
    std::shared_ptr<office::OpenOfficeServiceManager> OpenOffice;
    std::shared_ptr<office::OpenOfficeDesktop> OpenDesktop;
    std::vector<std::shared_ptr<office::OpenOfficeDocument>> DocOpenOffice;
    // The folder of the running word processor's documents (empty when none).
    QString PastaDocumentos() const { return pasta_; }

  private:
    void CriaRelatorio();
    void PreparaRelatorio(double modelo);
    void CriaPasta();
    void RemovePasta();
    QString ArquivoDoModelo() const;
    void GravaModelo(const QString& arquivo);
    void Espera500();
    void EsperaFila();

    struct Item;
    ui::Form& owner_;
    TOpcoesModeloDocumento opcoes_;
    std::function<data::Dataset*()> linhaModelo_;
    std::function<void(double)> atribuiParametros_;
    std::map<QString, std::unique_ptr<Item>> itens_;
    QString pasta_;
    QString impressora_;
};
