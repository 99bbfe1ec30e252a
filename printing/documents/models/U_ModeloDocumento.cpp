/*
 * Runs a stored document model: reads its queries from the database, creates them as a linked set,
 * and feeds them to a report template or to a Word or OpenOffice file whose <<FIELD>> marks are
 * replaced by values. A run releases the model's old queries, creates the new ones, lets the
 * caller fill the parameters, and only then opens data. itens_ holds the query set, keyed by name
 * without prefix, and stays filled until LiberaConsultasModelo is called for that model. The
 * editor, its open documents and the temporary folder are a second shared state, set up by
 * IniciaWord or IniciaOpenOffice and torn down by FechaEditor. With the Transporte option the
 * caller makes those two calls around many runs and numbers them through cont; otherwise each run
 * starts its own editor.
 */
#include "printing/documents/models/U_ModeloDocumento.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/U_Arquivos.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "core/U_Preview.h"
#include "platform/data/DataSource.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Connection.h"
#include "platform/office/Office.h"
#include "platform/report/Report.h"
#include "platform/report/Template.h"
#include "platform/rtl/Espera.h"
#include "platform/rtl/Exceptions.h"
#include "platform/textprint/Saida.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");
const QString kCrLf = QStringLiteral("\r\n");
const QString kSegundaLinhaModelo =
    QStringLiteral("Verifique se existe layout do modelo cadastrado ou se o mesmo não está sendo visualizado!");
// The print waits end when the queue is empty, or after a minute of waiting for other programs' jobs.
constexpr int kEsperasFila = 120;

void Advertencia(const QString& texto) {
    ui::MessageBox(texto, kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
}

void Concluido() {
    ui::MessageBox(QStringLiteral("Processo Concluído!"), QStringLiteral(".:: Aviso ::."),
                   ui::MB_OK | ui::MB_ICONINFORMATION);
}

// A pipeline that opens its query itself when the report first walks it.
class PipelineConsulta : public report::Pipeline {
  public:
    explicit PipelineConsulta(data::Query& q) : q_(q) {}
    void First() override {
        if (!q_.Active()) q_.Open();
        q_.First();
    }
    void Next() override { q_.Next(); }
    // A query that was never opened counts as finished, so a loop over the pipeline ends at once
    // and no field of a closed query is read.
    bool Eof() const override { return !q_.Active() || q_.Eof(); }
    void Prior() override { q_.Prior(); }
    QVariant Value(const QString& f) const override { return q_.FieldByName(f)->Value(); }
    QString DisplayText(const QString& f) const override { return q_.FieldByName(f)->DisplayText(); }

  private:
    // Not owned: the query has to outlive the pipeline. Both live in the same Item, which frees
    // the pipeline first.
    data::Query& q_;
};

// A copy of one catalogue row, so the texts can be checked and sorted after the catalogue query is
// gone. mestre is empty for a top-level query.
struct LinhaConsulta {
    QString nome, sql, mestre;
};

// Null becomes empty text, so in a merged document a null field wipes its mark and does not leave
// it standing.
QString Texto(const data::Field* f) {
    return f->IsNull() ? QString() : f->AsString();
}

}  // namespace

// Member order matters: members are destroyed in reverse, so the pipeline and the data source go
// before the query they refer to.
struct TModeloDocumento::Item {
    std::unique_ptr<data::Query> consulta;
    std::unique_ptr<data::DataSource> fonte;
    std::unique_ptr<report::Pipeline> pipeline;
};

TModeloDocumento::TModeloDocumento(ui::Form& owner, TOpcoesModeloDocumento opcoes,
                                   std::function<data::Dataset*()> linhaModelo,
                                   std::function<void(double)> atribuiParametros)
    : owner_(owner),
      opcoes_(std::move(opcoes)),
      linhaModelo_(std::move(linhaModelo)),
      atribuiParametros_(std::move(atribuiParametros)) {
    DiretorioTemp = QDir::tempPath();
    if (DiretorioTemp.isEmpty()) DiretorioTemp = QStringLiteral("/tmp");
    // CriaPasta appends the folder name straight to this path, so it must end in a slash: "/tmp"
    // becomes "/tmp/", and the folder "/tmp/modelos-" plus six generated characters.
    if (!DiretorioTemp.endsWith(QLatin1Char('/'))) DiretorioTemp += QLatin1Char('/');
}

TModeloDocumento::~TModeloDocumento() {
    // The container frees its entries without regard to who is master and who is detail. Cutting
    // all the links first keeps a detail from pointing at a source that is already gone.
    for (auto& [n, item] : itens_)
        if (item->consulta) item->consulta->SetDataSource(nullptr);
    itens_.clear();
}

// ---------------------------------------------------------------- query set

void TModeloDocumento::VerificaConsulta(const QString& sql, const QString& nome) {
    // With no connection handle the text cannot be checked and is refused as well. Abort then ends
    // the whole run, and the callers let EAbort through without a second message.
    if (Data_Base().Handle() && Data_Base().Handle()->isReadOnlyQuery(sql)) return;
    ui::MessageDlg(QStringLiteral("Consulta do modelo não permitida: ") + nome, ui::mtError, {ui::mbOK});
    rtl::Abort();
}

// Works in four steps: read the model's query rows, check all the texts, put masters before
// details, then create the queries. They are left closed, so the caller can still set parameters;
// the report pipeline or the merge opens them. A tipo of R also gives each query a pipeline, which
// a word-processor document does not need.
void TModeloDocumento::CriaConsultasModelo(const QString& tipo, double modelo) {
    std::vector<LinhaConsulta> linhas;
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral(
            "SELECT /*PRG #7730*/ Q.ID_MODELO_DOCUMENTO_QUERY, Q.NOME, Q.COMANDO_SQL, QM.NOME NOME_MASTER\n"
            "  FROM VELDA.MODELO_DOCUMENTO_QUERY Q, VELDA.MODELO_DOCUMENTO_QUERY QM\n"
            " WHERE QM.ID_MODELO_DOCUMENTO_QUERY(+) = Q.ID_QUERY_MASTER\n"
            "   AND Q.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO\n"
            "   AND NVL(Q.PESQUISA,0) = 0\n"
            " ORDER BY NVL(Q.ID_QUERY_MASTER,0)"));
        Q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
        Q.Open();
        for (; !Q.Eof(); Q.Next())
            linhas.push_back({Q.FieldByName(QStringLiteral("NOME"))->AsString(),
                              Q.FieldByName(QStringLiteral("COMANDO_SQL"))->AsString(),
                              Texto(Q.FieldByName(QStringLiteral("NOME_MASTER")))});
    }
    // Nothing runs when one of the texts is not a plain query.
    for (const auto& l : linhas) VerificaConsulta(l.sql, l.nome);

    // Masters before their details, whatever their keys: each detail finds its master's source.
    std::vector<LinhaConsulta> ordem;
    QStringList feitos;
    std::vector<bool> usado(linhas.size(), false);
    // Passes are repeated until one places nothing new. With ITENS (master CAPA) read before CAPA,
    // the first pass skips ITENS and places CAPA, the second places ITENS, and the third changes
    // nothing and ends the loop.
    for (bool mudou = true; mudou;) {
        mudou = false;
        for (size_t i = 0; i < linhas.size(); ++i) {
            if (usado[i]) continue;
            const QString& m = linhas[i].mestre;
            // The master may be a query left out of the list, such as one with PESQUISA set. It is
            // then treated as no master, or its detail would wait for a name that never comes.
            const bool mestreNoModelo = std::any_of(linhas.begin(), linhas.end(),
                                                    [&](const LinhaConsulta& x) { return x.nome == m; });
            if (m.isEmpty() || !mestreNoModelo || feitos.contains(m)) {
                usado[i] = true;
                mudou = true;
                ordem.push_back(linhas[i]);
                feitos << linhas[i].nome;
            }
        }
    }
    // What remains are queries whose masters form a circle. They are still created, in the order
    // read: if A and B name each other, A finds no source and stays unlinked, while B is linked to
    // A.
    for (size_t i = 0; i < linhas.size(); ++i)
        if (!usado[i]) ordem.push_back(linhas[i]);

    std::unique_ptr<data::Query> parametros;
    // Without linked masters, types and defaults come from the model's parameter table. With them,
    // parameters are left as the query made them.
    if (!opcoes_.LigaMestres) {
        parametros = std::make_unique<data::Query>(&Data_Base());
        parametros->SQL().SetText(QStringLiteral(
            "SELECT /*PRG #7730*/ * FROM VELDA.MODELO_DOCUMENTO_PARAMETRO WHERE ID_MODELO_DOCUMENTO = :1"));
        parametros->Params()[0].SetAsFloat(modelo);
        parametros->Open();
    }

    for (const auto& l : ordem) {
        const QString nomeConsulta = opcoes_.Prefixo + l.nome;
        // itens_ is keyed by name alone, so two loaded models cannot share a query name. Queries
        // created before the throw stay in itens_ until LiberaConsultasModelo runs for this model.
        if (itens_.count(l.nome))
            throw rtl::Exception(QStringLiteral("A component named %1 already exists.").arg(nomeConsulta));
        auto item = std::make_unique<Item>();
        item->consulta = std::make_unique<data::Query>(&Data_Base(), nomeConsulta);
        data::Query& q = *item->consulta;
        q.SQL().SetText(l.sql);
        if (parametros) {
            for (parametros->First(); !parametros->Eof(); parametros->Next()) {
                try {
                    const QString nome = parametros->FieldByName(QStringLiteral("NOME"))->AsString();
                    data::Param* p = nullptr;
                    // Names are compared without regard to case and the first match is taken. A
                    // parameter this query does not use is skipped, since the table lists those of
                    // the whole model.
                    for (int i = 0; i < q.ParamCount() && !p; ++i)
                        if (q.Params()[i].Name().compare(nome, Qt::CaseInsensitive) == 0) p = &q.Params()[i];
                    if (!p) continue;
                    const QString kind = parametros->FieldByName(QStringLiteral("TIPO"))->AsString();
                    if (kind == QLatin1String("Caracter"))
                        p->SetDataType(data::ftString);
                    else if (kind == QStringLiteral("Numérico"))
                        p->SetDataType(data::ftFloat);
                    else if (kind == QLatin1String("Data"))
                        p->SetDataType(data::ftDateTime);
                    // Internal parameters get no default: they stay unbound.
                    if (parametros->FieldByName(QStringLiteral("PARAMETRO_INTERNO"))->AsInteger() == 0) {
                        // A null default clears the parameter explicitly, unlike an internal
                        // parameter, which is not touched at all.
                        const data::Field* d = parametros->FieldByName(QStringLiteral("VALOR_DEFAULT"));
                        if (d->IsNull())
                            p->Clear();
                        else
                            p->SetValue(d->AsString());
                    }
                } catch (const rtl::EAbort&) {
                    // An abort still ends the run. Other failures cost only the parameter at hand,
                    // and the loop goes on with the next one.
                    throw;
                } catch (const std::exception&) {
                }
            }
        }
        item->fonte = std::make_unique<data::DataSource>(&q, QStringLiteral("RBds_") + l.nome);
        if (opcoes_.LigaMestres) {
            if (!l.mestre.isEmpty()) {
                // The ordering above has already put the master in itens_, so its source can be
                // linked here. A master that is not found leaves the query unlinked.
                auto m = itens_.find(l.mestre);
                if (m != itens_.end()) q.SetDataSource(m->second->fonte.get());
            } else {
                // Only top-level queries get this hook. It captures this object, so
                // LiberaConsultasModelo clears it before the query is freed.
                q.AfterScroll = [this](data::Dataset& ds) { AtualizaDetalhes(ds); };
            }
        }
        if (tipo == QLatin1String("R")) item->pipeline = std::make_unique<PipelineConsulta>(q);
        // Moving the pointer does not move the query, so the references taken to q by the source
        // and the pipeline stay valid.
        itens_[l.nome] = std::move(item);
    }
}

void TModeloDocumento::AtualizaDetalhes(data::Dataset& dataset) {
    // Removes a prefix of six characters: RBspd_VIAGEM gives VIAGEM. A prefix of another length
    // would need this number changed with it.
    const QString nome = dataset.Name().mid(6);
    try {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral(
            "SELECT DISTINCT /*PRG #7730*/ Q.NOME\n"
            "  FROM VELDA.MODELO_DOCUMENTO_QUERY Q, VELDA.MODELO_DOCUMENTO_QUERY QM\n"
            " WHERE QM.ID_MODELO_DOCUMENTO_QUERY = Q.ID_QUERY_MASTER\n"
            "   AND NVL(Q.PESQUISA,0) = 0\n"
            "   AND QM.NOME = :NOME"));
        Q.ParamByName(QStringLiteral("NOME"))->SetAsString(nome);
        Q.Open();
        for (; !Q.Eof(); Q.Next()) {
            data::Query* d = Consulta(opcoes_.Prefixo + Q.FieldByName(QStringLiteral("NOME"))->AsString());
            if (!d) continue;
            // Each detail has its own guard, so one that cannot be opened or refreshed does not
            // keep the others from following the master.
            try {
                if (!d->Active()) d->Open();
                d->Refresh();
            } catch (const std::exception&) {
            }
        }
    } catch (const std::exception&) {
    }
}

// Frees the queries the catalogue lists for this model and leaves those of other models alone.
// Names not held are ignored, so it can be called before anything was created, as the run methods
// do for a clean start.
void TModeloDocumento::LiberaConsultasModelo(double modelo) {
    QStringList nomes;
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral(
            "SELECT /*PRG #7730*/ Q.NOME FROM VELDA.MODELO_DOCUMENTO_QUERY Q\n"
            " WHERE Q.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO AND NVL(Q.PESQUISA,0) = 0"));
        Q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
        Q.Open();
        for (; !Q.Eof(); Q.Next()) nomes << Q.FieldByName(QStringLiteral("NOME"))->AsString();
    }
    // Links first, so no detail is left pointing at a freed master.
    for (const QString& n : nomes) {
        auto i = itens_.find(n);
        if (i != itens_.end()) i->second->consulta->SetDataSource(nullptr);
    }
    for (const QString& n : nomes) {
        auto i = itens_.find(n);
        if (i == itens_.end()) continue;
        // Whatever refers to the query goes first: the pipeline, then the scroll hook, then the
        // source. Without the hook, freeing the query cannot call back into AtualizaDetalhes while
        // the set is half taken down.
        i->second->pipeline.reset();
        i->second->consulta->AfterScroll = nullptr;
        i->second->fonte.reset();
        i->second->consulta.reset();
        itens_.erase(i);
    }
}

// Expects the full name with prefix: with RBspd_ as prefix, RBspd_CAPA finds the entry CAPA, while
// a bare CAPA gives null. The query still belongs to itens_, so the pointer is good only until the
// model is released.
data::Query* TModeloDocumento::Consulta(const QString& nome) const {
    if (!nome.startsWith(opcoes_.Prefixo)) return nullptr;
    auto i = itens_.find(nome.mid(opcoes_.Prefixo.size()));
    return i == itens_.end() ? nullptr : i->second->consulta.get();
}

// Gives the names with their prefix, the form that Consulta accepts.
QStringList TModeloDocumento::NomesConsultas() const {
    QStringList r;
    for (const auto& [n, item] : itens_) r << item->consulta->Name();
    return r;
}

// ---------------------------------------------------------------- report models

void TModeloDocumento::CriaRelatorio() {
    CurrentReport = std::make_unique<report::Report>();
}

// Shared by preview and print, which differ only in what they do with CurrentReport afterwards.
// The queries must exist before the template is loaded, as loading ties the template to their
// pipelines.
void TModeloDocumento::PreparaRelatorio(double modelo) {
    LiberaConsultasModelo(modelo);
    CriaRelatorio();
    CriaConsultasModelo(QStringLiteral("R"), modelo);
    QString descricao;
    data::Dataset* linha = linhaModelo_ ? linhaModelo_() : nullptr;
    // The caller's row is used only when it is open, has rows and has a DESCRICAO column. The CT-e
    // list has no such column, so that screen goes through the lookup by key.
    if (linha && linha->Active() && linha->FindField(QStringLiteral("DESCRICAO")) && !linha->IsEmpty()) {
        descricao = linha->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    } else {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral(
            "SELECT DESCRICAO FROM VELDA.MODELO_DOCUMENTO WHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));
        Q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
        Q.Open();
        if (!Q.IsEmpty()) descricao = Q.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
    }
    CurrentReport->Name = descricao;
    data::Query T(&Data_Base());
    T.SQL().SetText(QStringLiteral("SELECT MODELO FROM VELDA.MODELO_DOCUMENTO WHERE DESCRICAO = :DESCRICAO"));
    T.ParamByName(QStringLiteral("DESCRICAO"))->SetAsString(descricao);
    T.Open();
    if (T.IsEmpty() || T.FieldByName(QStringLiteral("MODELO"))->IsNull())
        throw rtl::Exception(QStringLiteral("Template não encontrado: ") + descricao);
    std::map<QString, report::Pipeline*> pipelines;
    for (const auto& [n, item] : itens_) {
        if (!item->pipeline) continue;
        // Each pipeline is offered under two names, RBpp_CAPA and CAPA for a query CAPA, so a
        // template may refer to either.
        pipelines[QStringLiteral("RBpp_") + n] = item->pipeline.get();
        pipelines[n] = item->pipeline.get();
    }
    report::CarregaTemplate(*CurrentReport, QString::fromUtf8(T.FieldByName(QStringLiteral("MODELO"))->AsBytes()),
                            pipelines);
    // The queries are still closed here, because a pipeline opens its query when first walked. The
    // values set now are therefore the ones it runs with.
    if (atribuiParametros_) atribuiParametros_(modelo);
}

void TModeloDocumento::VisualizaRelatorio(double modelo) {
    PreparaRelatorio(modelo);
    CurrentReport->DeviceType = report::TDeviceType::Screen;
    auto* visualizacao = new TF_Preview(&owner_);
    // Releases the preview form on the way out, even when Execute throws. The form is created
    // after the preparation, so a failure there leaves nothing to release.
    struct Libera {
        TF_Preview* f;
        ~Libera() { f->Release(); }
    } libera{visualizacao};
    visualizacao->Execute(CurrentReport.get());
}

void TModeloDocumento::ImprimeRelatorio(double modelo) {
    PreparaRelatorio(modelo);
    CurrentReport->DeviceType = report::TDeviceType::Printer;
    // No dialog per report: a run over a list of CT-e would otherwise stop to ask at each one.
    CurrentReport->ShowPrintDialog = false;
    CurrentReport->Print();
}

// ---------------------------------------------------------------- word processors

QString TModeloDocumento::VerificaEditor() {
    office::DefineEditorInstalado(
        LeConfiguracaoInstalacao("CORVANA_DOCUMENTOS_EDITORTEXTO", QStringLiteral("Documentos"), QStringLiteral("EditorTexto")));
    office::DefineAbridor([](const QString& f) { return AbreArquivo(f); });
    office::DefineImpressor([](const QString& f) { return ImprimeArquivo(f); });
    try {
        // Word is really started to find out whether it is there, and quit at once because this is
        // only a test; IniciaWord starts the one that does the work.
        auto word = std::dynamic_pointer_cast<office::WordApplication>(office::CreateOleObject(QStringLiteral("Word.Application")));
        if (word) {
            word->Quit();
            return QStringLiteral("WORD");
        }
    } catch (const std::exception&) {
        // OpenOffice is tried only when creating Word throws, so Word wins where both can be
        // created.
        try {
            if (office::CreateOleObject(QStringLiteral("com.sun.star.ServiceManager"))) return QStringLiteral("OPENOFFICE");
        } catch (const std::exception&) {
        }
    }
    return QStringLiteral("NENHUM");
}

void TModeloDocumento::AvisoSemEditor() {
    ui::MessageBox(QStringLiteral("Não existe nenhum Software necessário para visualizar o documento!\r"
                                  "Verifique a instalação do Microsoft Office ou OpenOffice"),
                   kAdvertencia, ui::MB_OK | ui::MB_ICONERROR);
}

void TModeloDocumento::VisualizaDocumentoEditor(ui::Component* botao, double modelo) {
    const QString editor = VerificaEditor();
    if (editor == QLatin1String("NENHUM")) {
        AvisoSemEditor();
        return;
    }
    if (editor == QLatin1String("WORD"))
        AbreModeloWord(botao, modelo);
    else
        AbreModeloOpenOffice(botao, modelo);
    Concluido();
}

void TModeloDocumento::ImprimeDocumentoEditor(ui::Component* botao, double modelo) {
    const QString editor = VerificaEditor();
    if (editor == QLatin1String("NENHUM")) {
        AvisoSemEditor();
        return;
    }
    // Closes the editor and removes its folder on every way out, including an abort from a refused
    // query. The print methods have finished waiting for the queue by then.
    struct Fecha {
        TModeloDocumento* m;
        ~Fecha() { m->FechaEditor(); }
    } fecha{this};
    if (editor == QLatin1String("WORD"))
        ImprimeWord(botao, modelo);
    else
        ImprimeOpenOffice(botao, modelo);
}

void TModeloDocumento::CriaPasta() {
    // One folder at a time: the previous run's folder goes first, or its path would be lost when
    // pasta_ is overwritten.
    RemovePasta();
    QDir().mkpath(DiretorioTemp);
    QTemporaryDir pasta(DiretorioTemp + QStringLiteral("modelos-XXXXXX"));
    if (!pasta.isValid()) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta dos documentos."));
    // The QTemporaryDir object ends with this method and would delete the folder with it. From
    // here on RemovePasta is what deletes it.
    pasta.setAutoRemove(false);
    pasta_ = pasta.path();
    // Access for the owner alone, as the folder holds merged documents. The execute right is what
    // lets the owner enter it.
    QFile::setPermissions(pasta_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TModeloDocumento::RemovePasta() {
    // The test is essential: QDir with an empty path means the current directory, and
    // removeRecursively would then delete that.
    if (!pasta_.isEmpty()) QDir(pasta_).removeRecursively();
    pasta_.clear();
}

void TModeloDocumento::IniciaWord() {
    // An earlier preview may have left an editor open with its documents and folder. All of that
    // is closed before a new one starts.
    FechaEditor();
    try {
        MSWord = std::dynamic_pointer_cast<office::WordApplication>(office::CreateOleObject(QStringLiteral("Word.Application")));
        if (!MSWord) throw rtl::Exception(QStringLiteral("Word.Application"));
        MSWord->SetVisible(false);
        // Inside the try so that a failed folder also drops Word. The merge can then rely on a set
        // MSWord meaning that pasta_ is set too.
        CriaPasta();
    } catch (const std::exception&) {
        MSWord.reset();
        Advertencia(QStringLiteral("Não foi possível iniciar o Microsoft Word.") + kCrLf +
                    QStringLiteral("Verifique se este software está instalado!"));
    }
}

void TModeloDocumento::IniciaOpenOffice() {
    FechaEditor();
    try {
        OpenOffice = std::dynamic_pointer_cast<office::OpenOfficeServiceManager>(
            office::CreateOleObject(QStringLiteral("com.sun.star.ServiceManager")));
        if (!OpenOffice) throw rtl::Exception(QStringLiteral("com.sun.star.ServiceManager"));
        // Documents are opened through the desktop, not the service manager. The cast can give
        // null, so AbreModeloOpenOffice tests both objects before going on.
        OpenDesktop = std::dynamic_pointer_cast<office::OpenOfficeDesktop>(
            OpenOffice->createInstance(QStringLiteral("com.sun.star.frame.Desktop")));
        CriaPasta();
    } catch (const std::exception&) {
        OpenOffice.reset();
        OpenDesktop.reset();
        Advertencia(QStringLiteral("Não foi possível iniciar o OpenOffice.") + kCrLf +
                    QStringLiteral("Verifique se este software está instalado!"));
    }
}

QString TModeloDocumento::ArquivoDoModelo() const {
    data::Dataset* linha = linhaModelo_ ? linhaModelo_() : nullptr;
    if (!linha || !linha->Active() || linha->IsEmpty()) throw rtl::Exception(QStringLiteral("Modelo não encontrado."));
    // Only the stored name's last part, made a valid name: the document stays in the run's folder.
    QString nome = linha->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString();
    // Both kinds of separator are brought to one before the cut, so "C:\modelos\contrato.doc"
    // gives "contrato.doc". Without a separator lastIndexOf gives -1, the cut starts at 0 and the
    // whole name is kept.
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = NomeArquivoValido(nome.mid(nome.lastIndexOf(QLatin1Char('/')) + 1).trimmed());
    // "." and ".." name folders, not files, and an empty name would leave just the folder's path.
    if (nome.isEmpty() || nome == QLatin1String(".") || nome == QLatin1String(".."))
        throw rtl::Exception(QStringLiteral("Nome de arquivo do modelo inválido."));
    return nome;
}

void TModeloDocumento::GravaModelo(const QString& arquivo) {
    // Called without a test because ArquivoDoModelo, which has to run first, already throws when
    // there is no callback or no row.
    data::Dataset* linha = linhaModelo_();
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw rtl::Exception(QStringLiteral("O arquivo %1 não pôde ser gravado.").arg(arquivo));
    // The file is flushed and closed when f goes out of scope, before the editor is asked to open
    // it.
    f.write(linha->FieldByName(QStringLiteral("MODELO"))->AsBytes());
}

void TModeloDocumento::AbreModeloWord(ui::Component* botao, double modelo) {
    // With Transporte the caller has started Word for the whole list. Starting it again here would
    // close the documents of the earlier rows.
    if (!opcoes_.Transporte) IniciaWord();
    if (!MSWord) return;
    try {
        LiberaConsultasModelo(modelo);
        CriaConsultasModelo(QStringLiteral("D"), modelo);
        // Must come after the queries are created and before the merge opens them, or the caller's
        // values would miss the run.
        if (atribuiParametros_) atribuiParametros_(modelo);
        const QString arquivo = pasta_ + QLatin1Char('/') + ArquivoDoModelo();
        GravaModelo(arquivo);
        MesclaDocumento(arquivo, QStringLiteral("WORD"), botao, modelo);
        // Word is shown only for the preview button; a print keeps it hidden. With Transporte the
        // caller shows it after the last document.
        if (!opcoes_.Transporte) MSWord->SetVisible(botao == B_Visualiza);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        if (opcoes_.Transporte)
            Advertencia(QString::fromUtf8(e.what()));
        else
            Advertencia(QStringLiteral("Não foi possível acessar o modelo do Microsoft Word.") + kCrLf + kSegundaLinhaModelo);
    }
}

void TModeloDocumento::AbreModeloOpenOffice(ui::Component* botao, double modelo) {
    if (!opcoes_.Transporte) IniciaOpenOffice();
    if (!OpenOffice || !OpenDesktop) return;
    try {
        LiberaConsultasModelo(modelo);
        CriaConsultasModelo(QStringLiteral("D"), modelo);
        if (atribuiParametros_) atribuiParametros_(modelo);
        QString arquivo = pasta_ + QLatin1Char('/') + ArquivoDoModelo();
        GravaModelo(arquivo);
        // The path becomes part of a file URL, which takes forward slashes only.
        arquivo.replace(QLatin1Char('\\'), QLatin1Char('/'));
        MesclaDocumento(arquivo, QStringLiteral("OPENOFFICE"), botao, modelo);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        Advertencia(QStringLiteral("Não foi possível acessar o modelo do OpenOffice.") + kCrLf + kSegundaLinhaModelo);
    }
}

// Walks the model's top-level queries and opens a copy of the document for a record, then replaces
// the marks with that record's values. Only fields of these queries are merged; details are not
// walked here. Errors are left to the caller, which turns them into a warning.
void TModeloDocumento::MesclaDocumento(const QString& arquivo, const QString& editor, ui::Component* botao,
                                       double modelo) {
    const bool word = editor == QLatin1String("WORD");
    QStringList principais;
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral(
            "SELECT /*PRG #7730*/ Q.NOME FROM VELDA.MODELO_DOCUMENTO_QUERY Q\n"
            " WHERE Q.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO\n"
            "   AND NVL(Q.PESQUISA,0) = 0\n"
            "   AND NVL(Q.ID_QUERY_MASTER,0) = 0"));
        Q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
        Q.Open();
        for (; !Q.Eof(); Q.Next()) principais << Q.FieldByName(QStringLiteral("NOME"))->AsString();
    }
    const auto abre = [&](int slot) {
        if (word)
            AbreDocumentoWord(arquivo, slot);
        else
            AbreDocumentoOpenOffice(arquivo, slot, botao);
    };
    const auto recria = [&](size_t tamanho) {
        if (word)
            DocWord.assign(tamanho, nullptr);
        else
            DocOpenOffice.assign(tamanho, nullptr);
    };
    const auto cresce = [&](size_t tamanho) {
        if (word && DocWord.size() < tamanho) DocWord.resize(tamanho);
        if (!word && DocOpenOffice.size() < tamanho) DocOpenOffice.resize(tamanho);
    };
    // The list is rebuilt with just enough room for the current run: cont 3 gives slots 0 to 2,
    // all empty, and only slot 2 is filled. The print methods therefore do not meet the documents
    // of earlier runs again.
    if (opcoes_.Transporte) recria(size_t(qMax(1, cont)));
    // A model without top-level queries is plain text: the document is opened as stored, with no
    // replacement.
    if (principais.isEmpty()) {
        const int slot = opcoes_.Transporte ? qMax(1, cont) - 1 : 0;
        if (!opcoes_.Transporte) recria(1);
        abre(slot);
        return;
    }
    // One slot counter across every top-level query: each record gets its own document.
    if (!opcoes_.Transporte) recria(0);
    int n = -1;
    for (const QString& nome : principais) {
        data::Query* q = Consulta(opcoes_.Prefixo + nome);
        if (!q) continue;
        // Closed first so that the query reads again and picks up the CT-e now selected under key
        // 17.
        if (opcoes_.Transporte) q->Close();
        if (!q->Active()) q->Open();
        for (q->First(); !q->Eof(); q->Next()) {
            int slot;
            if (opcoes_.Transporte) {
                // All records of a run share this slot, while without Transporte each takes the
                // next one: two queries with 2 and 3 records fill slots 0 to 4. That list grows as
                // it goes, since the number of records is not known beforehand.
                slot = qMax(1, cont) - 1;
            } else {
                slot = ++n;
                cresce(size_t(slot) + 1);
            }
            abre(slot);
            std::shared_ptr<office::ReplaceDescriptor> descritor;
            if (!word) {
                descritor = DocOpenOffice[size_t(slot)]->createReplaceDescriptor();
                // Marks are looked up as plain text, ignoring case and word limits. With regular
                // expressions on, characters in a mark could be taken as a pattern.
                descritor->SearchWords = false;
                descritor->SearchCaseSensitive = false;
                descritor->SearchRegularExpression = false;
            }
            for (int i = 0; i < q->FieldCount(); ++i) {
                const data::Field* f = q->Fields(i);
                // The mark is the field name in capitals between double angle brackets: numero
                // looks for <<NUMERO>>.
                const QString marcador = QStringLiteral("<<") + f->FieldName().toUpper() + QStringLiteral(">>");
                const QString valor = Texto(f);
                if (word) {
                    // Repeated until no further match is reported, so a mark used several times in
                    // the text is filled in each place.
                    while (DocWord[size_t(slot)]->FindExecute(marcador, valor)) {
                    }
                } else {
                    descritor->SearchString = marcador;
                    descritor->ReplaceString = valor;
                    while (DocOpenOffice[size_t(slot)]->replaceAll(*descritor) == -1) {
                    }
                }
            }
        }
    }
}

void TModeloDocumento::AbreDocumentoWord(const QString& arquivo, int slot) {
    // With Transporte the previous slot is empty, so nothing is renamed; there the file names
    // already differ by CT-e.
    if (slot > 0 && DocWord[size_t(slot) - 1]) {
        // The earlier copy takes a name of its own, so the template's file opens fresh.
        try {
            const QFileInfo info(arquivo);
            // For contrato.doc, opening slot 1 saves the copy in slot 0 as contrato.doc0.doc in
            // the same folder. A failed save is ignored and the opening is still tried.
            DocWord[size_t(slot) - 1]->SaveAs(info.path() + QLatin1Char('/') + info.fileName() +
                                              QString::number(slot - 1) + QStringLiteral(".doc"));
        } catch (const std::exception&) {
        }
    }
    DocWord[size_t(slot)] = MSWord->Documents().Open(arquivo);
}

void TModeloDocumento::AbreDocumentoOpenOffice(const QString& arquivo, int slot, ui::Component* botao) {
    office::PropertyList propriedades;
    // Printing loads the document without a window. Any other button leaves it visible, as the
    // preview needs.
    if (botao == B_Imprime) propriedades.push_back({QStringLiteral("Hidden"), true});
    DocOpenOffice[size_t(slot)] =
        OpenDesktop->LoadComponentFromURL(QStringLiteral("file:///") + arquivo, QStringLiteral("_blank"), 0, propriedades);
}

void TModeloDocumento::Espera500() {
    rtl::Espera(500);
}

void TModeloDocumento::EsperaFila() {
    // The first wait comes before any count, to give the job time to appear in the queue. Up to
    // 120 more waits of half a second follow, 60.5 seconds in all, and then the caller goes on
    // even if jobs remain.
    Espera500();
    for (int i = 0; i < kEsperasFila && TrabalhosNaFila() >= 1; ++i) Espera500();
}

void TModeloDocumento::ImprimeWord(ui::Component* botao, double modelo) {
    AbreModeloWord(botao, modelo);
    if (!MSWord) return;
    if (opcoes_.Transporte) {
        const size_t slot = size_t(qMax(1, cont) - 1);
        // Stops here when the merge failed and left no document; AbreModeloWord has already
        // warned.
        if (slot >= DocWord.size() || !DocWord[slot]) return;
        impressora_.clear();
        MSWord->ActivePrinter = impressora_;
        try {
            DocWord[slot]->printOut(true, 1);
            // The document is closed only after the queue has been given time to empty, so that it
            // is not taken away while still being printed.
            EsperaFila();
            try {
                DocWord[slot]->Close(true);
            } catch (const std::exception&) {
            }
            DocWord[slot].reset();
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception&) {
        }
        return;
    }
    const bool temDocumentos = std::any_of(DocWord.begin(), DocWord.end(), [](const auto& d) { return bool(d); });
    if (temDocumentos) {
        // The dialog is asked once for all the documents of the model. Cancelling prints nothing
        // and skips the closing message.
        if (!PrintDialog1 || !PrintDialog1->Execute()) return;
        impressora_ = PrintDialog1->PrinterName;
        MSWord->ActivePrinter = impressora_;
        try {
            for (auto& d : DocWord) {
                if (!d) continue;
                d->printOut(true, PrintDialog1->Copies);
                EsperaFila();
                try {
                    d->Close(true);
                } catch (const std::exception&) {
                }
                d.reset();
            }
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception&) {
            // A failure ends the loop: the remaining documents are not printed and no completion
            // message is shown.
            return;
        }
    }
    Concluido();
}

void TModeloDocumento::ImprimeOpenOffice(ui::Component* botao, double modelo) {
    AbreModeloOpenOffice(botao, modelo);
    // Tests the documents as well as the editor, since the merge can fail after OpenOffice has
    // started.
    const bool temDocumentos =
        std::any_of(DocOpenOffice.begin(), DocOpenOffice.end(), [](const auto& d) { return bool(d); });
    if (!temDocumentos || !OpenOffice) return;
    int copias = 1;
    if (opcoes_.Transporte) {
        impressora_.clear();
    } else {
        if (!PrintDialog1 || !PrintDialog1->Execute()) return;
        impressora_ = PrintDialog1->PrinterName;
        // A count below one from the dialog is raised to one, so a copy is printed anyway.
        copias = PrintDialog1->Copies > 0 ? PrintDialog1->Copies : 1;
    }
    office::PropertyValue nome = OpenOffice->Bridge_GetStruct(QStringLiteral("com.sun.star.beans.PropertyValue"));
    nome.Name = QStringLiteral("Name");
    nome.Value = impressora_;
    office::PropertyValue copiasProp = OpenOffice->Bridge_GetStruct(QStringLiteral("com.sun.star.beans.PropertyValue"));
    copiasProp.Name = QStringLiteral("CopyCount");
    copiasProp.Value = copias;
    // With Transporte only the slot of the current run is filled, so earlier CT-e are not printed
    // twice. A document that fails is passed over and the next one is still tried, unlike in
    // ImprimeWord.
    for (auto& d : DocOpenOffice) {
        if (!d) continue;
        try {
            d->setPrinter({nome});
            d->print({copiasProp});
            EsperaFila();
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception&) {
        }
    }
    // With Transporte the caller shows one message at the end of its list, not one for each
    // document.
    if (!opcoes_.Transporte) Concluido();
}

int TModeloDocumento::TrabalhosNaFila() {
    try {
        return textprint::TrabalhosNaFila(impressora_);
    } catch (const std::exception&) {
        // A queue that cannot be read counts as empty, which ends the wait at once and spares the
        // user the full minute.
        return 0;
    }
}

// Can be called with nothing open, which is how the start methods use it. Each closing step
// swallows its own failure, for instance when the user has already closed the editor, so the state
// is cleared in any case.
void TModeloDocumento::FechaEditor() {
    if (MSWord) {
        try {
            MSWord->Quit(false);
        } catch (const std::exception&) {
        }
    }
    MSWord.reset();
    DocWord.clear();
    // Documents are disposed one by one and the desktop is then just let go: OpenOffice itself is
    // not told to quit, unlike Word.
    for (auto& d : DocOpenOffice) {
        if (!d) continue;
        try {
            d->Dispose();
        } catch (const std::exception&) {
        }
        d.reset();
    }
    DocOpenOffice.clear();
    OpenDesktop.reset();
    OpenOffice.reset();
    // Comes last because the open documents are files in this folder.
    RemovePasta();
}
