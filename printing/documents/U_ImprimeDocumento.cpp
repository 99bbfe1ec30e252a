/*
 * Lets the user pick a document model, builds one input field per model parameter at run time, and
 * previews or prints the model with the values typed. Leaving the code box loads the model and its
 * fields; a print button then goes through Executa to modelo_, which gets the values through the
 * AtribuiParametros callback. Fields are found by parameter name, and their Tag holds the
 * parameter's ORDEM, which is also the key under which list values are stored. AntigoDocumento
 * remembers the code the panel was last built for. The SemTela methods drive the same path from
 * code.
 */
#include "printing/documents/U_ImprimeDocumento.h"

#include <QDate>
#include <QGuiApplication>
#include <QScreen>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/CxEditors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"
#include "printing/documents/models/U_ModeloDocumento.h"

namespace {

const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// The models of the groups the connected user is a member of (the user named exactly).
const QString kVisibilidade = QStringLiteral(
    "MODELO.ID_GRUPO_DOCUMENTO_PASTA = PASTA.ID_GRUPO_DOCUMENTO_PASTA AND PASTA.ID_GRUPO_DOCUMENTO = "
    "GRUPO.ID_GRUPO_DOCUMENTO AND GRUPO.USUARIO = TRIM(USER)");

// Text that is not a whole number or decimal with a point gives 0, so an empty box, "12a" and
// "1,5" all end up as 0 without an error.
double ComoNumero(const QString& texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0;
}

QString TextoLista(ui::Memo& m) {
    return m.LineList().join(QStringLiteral("\r\n"));
}

int AlturaTela() {
    if (auto* s = QGuiApplication::primaryScreen()) return s->availableGeometry().height();
    return 768;
}

// RelogioLocal, when set, replaces the system clock, so the default date can be fixed from
// outside.
QDate Hoje() {
    return (RelogioLocal ? RelogioLocal() : rtl::Now()).date();
}

}  // namespace

TF_ImprimeDocumento::TF_ImprimeDocumento(ui::Component* owner)
    : TF_Print_Form5(owner, QStringLiteral("F_ImprimeDocumento")),
      qryParametros(&Data_Base(), QStringLiteral("qryParametros")),
      Q_Reports(&Data_Base(), QStringLiteral("Q_Reports")) {
    SetCaption(QStringLiteral("Impressão de Documentos"));
    SetClientWidth(520);
    SetClientHeight(145);
    B_Exportar->SetVisible(false);
    B_Envia->SetVisible(false);
    B_Configura->SetVisible(false);
    ToolBar1->Arrange();

    Label1 = new ui::Label(this, QStringLiteral("Label1"), this);
    Label1->SetCaption(QStringLiteral("Documento"));
    Label1->SetBounds(6, 64, 64, 15);
    edtDocumento = new ui::Edit(this, QStringLiteral("edtDocumento"), this);
    edtDocumento->SetBounds(72, 60, 80, 21);
    btnDocumento = new ui::SpeedButton(this, QStringLiteral("btnDocumento"), this);
    btnDocumento->SetFlat(true);
    btnDocumento->SetGlyph(ui::ButtonAction::Search);
    btnDocumento->SetBounds(154, 59, 23, 23);
    lblDocumento = new ui::Label(this, QStringLiteral("lblDocumento"), this);
    lblDocumento->SetFontColor(ui::clNavy);
    lblDocumento->SetFontStyle(ui::fsBold);
    lblDocumento->SetCaption(QStringLiteral("<Nenhum>"));
    lblDocumento->SetBounds(184, 64, 60, 15);
    gbParametros = new ui::GroupBox(this, QStringLiteral("gbParametros"), this);
    gbParametros->SetCaption(QStringLiteral("Parâmetros"));
    gbParametros->SetFontStyle(ui::fsBold);
    gbParametros->SetAlign(ui::alBottom);
    gbParametros->SetHeight(25);
    gbParametros->SetTabStop(true);

    // Parameters flagged PARAMETRO_INTERNO are left out of the panel; a null flag counts as 0, so
    // those are shown. ORDEM fixes the order of the fields from top to bottom.
    qryParametros.SQL().SetText(QStringLiteral(
        "SELECT MODELO_DOCUMENTO_PARAMETRO.*\n"
        "  FROM VELDA.MODELO_DOCUMENTO_PARAMETRO, VELDA.MODELO_DOCUMENTO\n"
        " WHERE MODELO_DOCUMENTO.ID_MODELO_DOCUMENTO = MODELO_DOCUMENTO_PARAMETRO.ID_MODELO_DOCUMENTO\n"
        "   AND MODELO_DOCUMENTO.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO\n"
        "   AND NVL(MODELO_DOCUMENTO_PARAMETRO.PARAMETRO_INTERNO,0) = 0\n"
        " ORDER BY MODELO_DOCUMENTO_PARAMETRO.ORDEM"));
    Q_Reports.SQL().SetText(QStringLiteral("SELECT *\nFROM VELDA.MODELO_DOCUMENTO\nWHERE ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));

    // The model works through two callbacks: one hands it Q_Reports, the other has this form fill
    // in the parameters of the model's queries. Both capture this, so the model must not outlive
    // the form. It is built before Create() because FormCreate reads from it.
    modelo_ = std::make_unique<TModeloDocumento>(
        *this, TOpcoesModeloDocumento{}, [this]() -> data::Dataset* { return &Q_Reports; },
        [this](double m) { AtribuiParametros(m); });
    modelo_->B_Visualiza = B_Visualiza;
    modelo_->B_Imprime = B_Imprime;
    modelo_->PrintDialog1 = PrintDialog1;

    btnDocumento->OnClick = [this](ui::Component& s) { btnDocumentoClick(s); };
    edtDocumento->OnEnter = [this](ui::Component& s) { edtDocumentoEnter(s); };
    edtDocumento->OnChange = [this](ui::Component& s) { edtDocumentoChange(s); };
    edtDocumento->OnExit = [this](ui::Component& s) { edtDocumentoExit(s); };
    edtDocumento->OnKeyDown = [this](ui::Control& c, int& k, ui::TShiftState s) { edtDocumentoKeyDown(c, k, s); };
    gbParametros->OnEnter = [this](ui::Component& s) { gbParametrosEnter(s); };
    OnClose = [this](ui::Component& s, ui::TCloseAction& a) { FormClose(s, a); };
    // Both buttons share one handler, which tells preview from print by comparing the sender with
    // B_Visualiza.
    B_Visualiza->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };
    B_Imprime->OnClick = [this](ui::Component& s) { B_VisualizaClick(s); };
    Create();
}

// Defined here, where TModeloDocumento is a complete type, as deleting the owned model requires.
TF_ImprimeDocumento::~TF_ImprimeDocumento() = default;

void TF_ImprimeDocumento::FormCreate(ui::Component& sender) {
    TF_Print_Form5::FormCreate(sender);
    DiretorioTemp = modelo_->DiretorioTemp;
}

void TF_ImprimeDocumento::FormClose(ui::Component&, ui::TCloseAction&) {
    modelo_->LiberaConsultasModelo(CodigoDocumento());
    modelo_->FechaEditor();
}

double TF_ImprimeDocumento::CodigoDocumento() const {
    return ComoNumero(edtDocumento->Text());
}

// ---------------------------------------------------------------- choosing a model

void TF_ImprimeDocumento::btnDocumentoClick(ui::Component&) {
    if (edtDocumento->CanFocus()) FocusControl(edtDocumento);
    QVariant resultado;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT MODELO.ID_MODELO_DOCUMENTO \"Código\", MODELO.DESCRICAO \"Descrição\"\n"
                                           "  FROM VELDA.MODELO_DOCUMENTO MODELO, VELDA.GRUPO_DOCUMENTO_PASTA PASTA,\n"
                                           "       VELDA.GRUPO_DOCUMENTO_USUARIO GRUPO\n"
                                           " WHERE ") +
                                kVisibilidade,
                            1, resultado, QString(), pgWordSearch, 2, 1);
    if (resultado.isNull() || !resultado.isValid()) return;
    edtDocumento->SetText(resultado.toString());
    edtDocumentoExit(*edtDocumento);
}

void TF_ImprimeDocumento::edtDocumentoEnter(ui::Component&) {
    NovoDocumento.clear();
}

void TF_ImprimeDocumento::edtDocumentoChange(ui::Component&) {
    NovoDocumento = edtDocumento->Text();
}

// Tab and Enter load the model at once. When the focus then really leaves the box, the exit
// handler finds the same code and returns.
void TF_ImprimeDocumento::edtDocumentoKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == ui::VK_TAB || key == ui::VK_RETURN) edtDocumentoExit(*edtDocumento);
}

// Switches the form to another model. The queries of the old one are released under the old code,
// and the panel is emptied before the new code is looked up, so no field of the previous model
// survives an empty or unknown code.
void TF_ImprimeDocumento::edtDocumentoExit(ui::Component&) {
    NovoDocumento = edtDocumento->Text();
    // Guards against rebuilding the panel, which would wipe the values typed, when the box is left
    // with its code unchanged.
    if (NovoDocumento == AntigoDocumento) return;
    modelo_->LiberaConsultasModelo(ComoNumero(AntigoDocumento));
    modelo_->FechaEditor();
    // Stored ahead of the lookup: after an unknown code, leaving the box again with the same text
    // shows no second warning.
    AntigoDocumento = NovoDocumento;
    LimpaParametros();
    const QString codigo = edtDocumento->Text().trimmed();
    if (codigo.isEmpty()) return;
    const QVariant descricao = BuscaValorCampo(
        QStringLiteral("VELDA.MODELO_DOCUMENTO MODELO, VELDA.GRUPO_DOCUMENTO_PASTA PASTA, VELDA.GRUPO_DOCUMENTO_USUARIO GRUPO"),
        QStringLiteral("MODELO.DESCRICAO"), QStringLiteral("MODELO.ID_MODELO_DOCUMENTO"), codigo, kVisibilidade);
    if (!descricao.isValid() || descricao.isNull()) {
        ui::MessageDlg(QStringLiteral("Atenção! Documento não localizado. Por favor verifique."), ui::mtWarning, {ui::mbOK});
        // Abort throws, so neither the description nor the parameters are touched and a caller
        // such as SemTela does not go on to print.
        rtl::Abort();
    }
    lblDocumento->SetCaption(descricao.toString());
    MontaParametros(ComoNumero(codigo));
}

// The group box is a tab stop without input of its own, so it passes the focus to a field inside.
// The test keeps a focus that already landed on a field where it is.
void TF_ImprimeDocumento::gbParametrosEnter(ui::Component&) {
    if (ActiveControl() == gbParametros) SelectNext(gbParametros, true, true);
}

// ---------------------------------------------------------------- the parameter panel

void TF_ImprimeDocumento::LimpaParametros() {
    // The focus is taken off a parameter field before the fields are destroyed, so the form is not
    // left with an active control that no longer exists.
    if (ActiveControl() && ActiveControl()->Parent() == gbParametros) SetActiveControl(nullptr);
    gbParametros->DestroyComponents();
    // Back to the heights from which MontaParametros grows the panel again.
    gbParametros->SetHeight(25);
    SetHeight(145);
}

// Builds the panel from the parameter rows: a label, a field chosen by TIPO and, if
// PESQUISA_DESCRICAO is 1, a search button. The names tie the pieces together: the field bears the
// parameter's own name, the button adds "psq" in front and the description label "lblPsq". Other
// methods look them up this way, so the prefixes must change together.
void TF_ImprimeDocumento::MontaParametros(double modelo) {
    qryParametros.Close();
    qryParametros.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
    qryParametros.Open();
    if (qryParametros.IsEmpty()) return;
    // The panel grows with each row, the window only while it stays 70 below the screen height.
    // With a height of 768 the limit is 698: from 145, rows of 25 fit up to the 22nd (695), and
    // the 23rd would need 720.
    const auto cresce = [this](int d) {
        gbParametros->SetHeight(gbParametros->Height() + d);
        if (Height() + d <= AlturaTela() - 70) SetHeight(Height() + d);
    };
    int y = 0;
    for (qryParametros.First(); !qryParametros.Eof(); qryParametros.Next()) {
        const QString nome = qryParametros.FieldByName(QStringLiteral("NOME"))->AsString();
        const QString tipo = qryParametros.FieldByName(QStringLiteral("TIPO"))->AsString().toUpper();
        const int tamanho = qryParametros.FieldByName(QStringLiteral("TAMANHO"))->AsInteger();
        const int ordem = qryParametros.FieldByName(QStringLiteral("ORDEM"))->AsInteger();
        const bool pesquisa = qryParametros.FieldByName(QStringLiteral("PESQUISA_DESCRICAO"))->AsInteger() == 1;
        cresce(25);
        y += 25;
        auto* rotulo = new ui::Label(gbParametros, QStringLiteral("lbl") + nome, gbParametros);
        rotulo->SetFontStyle(0);
        rotulo->SetAutoSize(false);
        rotulo->SetAlignment(ui::taRightJustify);
        rotulo->SetCaption(qryParametros.FieldByName(QStringLiteral("LABEL"))->AsString());
        rotulo->SetBounds(2, y + 3, 100, 15);

        // Stays null for a TIPO outside the four known ones; the row then has its label but no
        // field, which is why later steps test it.
        ui::Control* controle = nullptr;
        const bool lista = tipo == QLatin1String("LISTA DE VALORES");
        if (tipo == QLatin1String("CARACTER") || tipo == QStringLiteral("NUMÉRICO")) {
            auto* e = new ui::Edit(gbParametros, nome, gbParametros);
            e->SetText(qryParametros.FieldByName(QStringLiteral("VALOR_DEFAULT"))->AsString());
            controle = e;
        } else if (tipo == QLatin1String("DATA")) {
            auto* d = new ui::cxDateEdit(gbParametros, nome, gbParametros);
            // Dates start at today; VALOR_DEFAULT is used for text and number fields.
            d->SetDate(Hoje());
            controle = d;
        } else if (lista) {
            auto* m = new ui::Memo(gbParametros, nome, gbParametros);
            m->SetScrollBars(ui::ssVertical);
            m->SetHint(QStringLiteral("Pressione Ctrl+ENTER para adicionar itens"));
            m->SetShowHint(true);
            m->OnKeyDown = [this](ui::Control& c, int& k, ui::TShiftState s) { ListaKeyDown(c, k, s); };
            controle = m;
        }
        if (controle) {
            controle->SetFontStyle(0);
            // GravaListas uses this Tag as the key of a list's stored lines, so ORDEM has to
            // differ between the lists of one model.
            controle->SetTag(ordem);
            controle->SetBounds(104, y, tamanho, lista ? 50 : 21);
        }
        // A list is 50 high, twice a normal row, so it takes a second step. As first row it sits
        // at y 25 and ends at 75; y becomes 50, which puts its search button beside the lower
        // half, and the next row starts at 75.
        if (lista) {
            cresce(28);
            y += 25;
        }
        if (pesquisa) {
            const int x = 104 + tamanho;
            auto* botao = new ui::SpeedButton(gbParametros, QStringLiteral("psq") + nome, gbParametros);
            botao->SetFlat(true);
            botao->SetGlyph(ui::ButtonAction::Search);
            botao->SetTag(ordem);
            // For a TAMANHO of 80, x is 184: the button spans 186 to 209 and the description
            // begins at 211.
            botao->SetBounds(x + 2, y, 23, 22);
            if (!lista) {
                auto* descricao = new ui::Label(gbParametros, QStringLiteral("lblPsq") + nome, gbParametros);
                descricao->SetFontColor(ui::clNavy);
                descricao->SetFontStyle(ui::fsBold);
                descricao->SetAlignment(ui::taLeftJustify);
                descricao->SetTag(ordem);
                descricao->SetCaption(QString());
                descricao->SetBounds(x + 27, y + 3, 0, 15);
                botao->OnClick = [this](ui::Component& s) { PesquisaParametro(s); };
                // A searchable date gets its description and F3 as a text field does.
                if (controle) {
                    controle->OnExit = [this](ui::Component& s) { DescricaoParametro(s); };
                    controle->OnKeyDown = [this](ui::Control& c, int& k, ui::TShiftState s) { ParametroKeyDown(c, k, s); };
                }
            } else {
                // Lists have their own search, which adds a line in place of replacing the value,
                // and they get no description label.
                botao->OnClick = [this](ui::Component& s) { PesquisaLista(s); };
            }
        }
    }
}

// Case is ignored because a query may spell a parameter differently from its NOME. Returns null
// when no field has the name, and callers then skip that parameter.
ui::Control* TF_ImprimeDocumento::ControleParametro(const QString& nome) const {
    for (ui::Control* c : gbParametros->Controls())
        if (c->Name().compare(nome, Qt::CaseInsensitive) == 0) return c;
    return nullptr;
}

// Fetches the search SQL linked to a parameter of the model. The result is empty when no query is
// linked; other texts go through VerificaConsulta before a caller can run them.
QString TF_ImprimeDocumento::ComandoPesquisa(double modelo, const QString& nome) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT Q.COMANDO_SQL\n"
        "  FROM VELDA.MODELO_DOCUMENTO_QUERY Q, VELDA.MODELO_DOCUMENTO_PARAMETRO P\n"
        " WHERE Q.ID_MODELO_DOCUMENTO_QUERY = P.ID_MODELO_DOCUMENTO_QUERY\n"
        "   AND upper(P.NOME) = upper(:NOME)\n"
        "   AND P.ID_MODELO_DOCUMENTO = :ID_MODELO_DOCUMENTO"));
    Q.ParamByName(QStringLiteral("NOME"))->SetAsString(nome);
    Q.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(modelo);
    Q.Open();
    const QString sql = Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("COMANDO_SQL"))->AsString();
    if (!sql.trimmed().isEmpty()) TModeloDocumento::VerificaConsulta(sql, nome);
    return sql;
}

void TF_ImprimeDocumento::PesquisaParametro(ui::Component& sender) {
    // Drops the three letters of "psq" to get from the button to its parameter.
    const QString nome = sender.Name().mid(3);
    ui::Control* alvo = ControleParametro(nome);
    if (!alvo) return;
    QVariant resultado;
    F_PesquisaGlobal5->Open(ComandoPesquisa(CodigoDocumento(), nome), 1, resultado, QString(), pgWordSearch, 2, 1);
    if (resultado.isNull() || !resultado.isValid()) return;
    if (auto* m = dynamic_cast<ui::Memo*>(alvo)) {
        m->Lines().Add(resultado.toString());
    } else if (auto* d = dynamic_cast<ui::DateEdit*>(alvo)) {
        // The search may return a real date or its text; a value that does not convert is parsed
        // as typed text.
        d->SetDate(resultado.toDateTime().isValid() ? resultado.toDateTime().date() : ui::ParseDateText(resultado.toString()));
    } else {
        alvo->SetText(resultado.toString());
    }
    // The value was set by program and the field's exit event has not run, so the description is
    // refreshed here.
    DescricaoParametro(*alvo);
    if (alvo->CanFocus()) FocusControl(alvo);
}

// Writes the lines of each list field under its Tag. The key is cleared first, so lines removed
// from the field do not linger and an empty list leaves no lines behind.
void TF_ImprimeDocumento::GravaListas() {
    for (ui::Control* c : gbParametros->Controls()) {
        auto* m = dynamic_cast<ui::Memo*>(c);
        if (!m) continue;
        LimpaClausulaIn(m->Tag());
        for (const QString& linha : m->LineList()) InsereClausulaIn(m->Tag(), linha);
    }
    // The lists are all this screen writes: they do not keep the session inside a transaction.
    Data_Base().CommitAtOnce();
}

void TF_ImprimeDocumento::PesquisaLista(ui::Component& sender) {
    const QString nome = sender.Name().mid(3);
    auto* lista = dynamic_cast<ui::Memo*>(ControleParametro(nome));
    if (!lista) return;
    const QString sql = ComandoPesquisa(CodigoDocumento(), nome);
    // Stored before the search opens, so that its SQL can read the lists as they stand on the
    // screen. The line chosen afterwards is not stored until the next call.
    GravaListas();
    // The search may read the other fields: their values go as parameters.
    ValoresPesquisa valores;
    {
        // Serves only to learn the parameter names in the SQL; it is not opened, and the block
        // ends its life before the search window appears.
        data::Query leitor(&Data_Base());
        leitor.SQL().SetText(sql);
        for (int i = 0; i < leitor.ParamCount(); ++i) {
            const QString p = leitor.Params()[i].Name();
            ui::Control* c = ControleParametro(p);
            if (!c) continue;
            if (auto* m = dynamic_cast<ui::Memo*>(c)) {
                const QStringList linhas = m->LineList();
                // A list takes part with its first line alone. An empty list or date goes as null,
                // while an empty text field goes as an empty text.
                valores.emplace_back(p, linhas.isEmpty() ? QVariant() : QVariant(linhas.first()));
            } else if (auto* d = dynamic_cast<ui::DateEdit*>(c)) {
                valores.emplace_back(p, d->Date().isValid() ? QVariant(d->Date().startOfDay()) : QVariant());
            } else {
                valores.emplace_back(p, c->Text());
            }
        }
    }
    QVariant resultado;
    F_PesquisaGlobal5->Open(sql, valores, 1, resultado, QString(), pgWordSearch, 3, 2);
    if (resultado.isNull() || !resultado.isValid()) return;
    lista->Lines().Add(resultado.toString());
    if (lista->CanFocus()) FocusControl(lista);
}

// Shows the description of the value in a field by running the parameter's search narrowed to that
// value. For "SELECT CODIGO, NOME FROM X" and the text 12, the first query yields the column name
// CODIGO, the second filters with to_char("CODIGO") = '12', and the caption takes NOME, the second
// column.
void TF_ImprimeDocumento::DescricaoParametro(ui::Component& sender) {
    auto* c = dynamic_cast<ui::Control*>(&sender);
    if (!c) return;
    auto* descricao = gbParametros->FindComponent(QStringLiteral("lblPsq") + c->Name());
    auto* rotulo = dynamic_cast<ui::Label*>(descricao);
    const QString texto = c->Text();
    if (texto.trimmed().isEmpty() || (dynamic_cast<ui::DateEdit*>(c) && static_cast<ui::DateEdit*>(c)->IsEmpty())) {
        if (rotulo) rotulo->SetCaption(QString());
        return;
    }
    const QString sql = ComandoPesquisa(CodigoDocumento(), c->Name());
    // No search for it (the code was changed meanwhile): nothing to describe.
    if (sql.trimmed().isEmpty()) {
        if (rotulo) rotulo->SetCaption(QString());
        return;
    }
    QString chave;
    {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(sql);
        Q.Open();
        if (!Q.IsEmpty() && Q.FieldCount() > 0) chave = Q.Fields(0)->FieldName();
    }
    QString identificador = chave;
    // The column name goes between double quotes, which keeps case, accents and spaces, so a quote
    // inside it has to be doubled to remain part of the name.
    identificador.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    data::Query D(&Data_Base());
    // The key is compared as text, so 12 finds a numeric key 12 but 012 does not. The typed value
    // is bound as a parameter and does not become part of the SQL.
    D.SQL().SetText(QStringLiteral("SELECT * FROM (") + sql + QStringLiteral(") WHERE to_char(\"") + identificador +
                    QStringLiteral("\") = :VALOR_PESQUISA"));
    D.ParamByName(QStringLiteral("VALOR_PESQUISA"))->SetAsString(texto);
    D.Open();
    // No matching row, or a search with a single column, blanks the caption.
    const QString valor = (!D.IsEmpty() && D.FieldCount() > 1) ? D.Fields(1)->AsString() : QString();
    if (rotulo) rotulo->SetCaption(valor);
}

void TF_ImprimeDocumento::ParametroKeyDown(ui::Control& sender, int& key, ui::TShiftState) {
    if (key != ui::VK_F3) return;
    // F3 acts as a click on the field's search button; a field without one ignores the key.
    if (auto* b = dynamic_cast<ui::SpeedButton*>(gbParametros->FindComponent(QStringLiteral("psq") + sender.Name())))
        b->Click();
}

void TF_ImprimeDocumento::ListaKeyDown(ui::Control& sender, int& key, ui::TShiftState shift) {
    ParametroKeyDown(sender, key, shift);
}

// Copies the panel's values into the model's queries, matching query parameters to fields by name.
// Search queries are left out, since they serve the panel and not the document. A query parameter
// without a field keeps the value it had.
void TF_ImprimeDocumento::AtribuiParametros(double modelo) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG #7730*/ * FROM VELDA.MODELO_DOCUMENTO_QUERY WHERE ID_MODELO_DOCUMENTO = :1 AND nvl(PESQUISA,0) = 0"));
    Q.Params()[0].SetAsFloat(modelo);
    Q.Open();
    for (; !Q.Eof(); Q.Next()) {
        data::Query* q = modelo_->Consulta(QStringLiteral("RBqry_") + Q.FieldByName(QStringLiteral("NOME"))->AsString());
        if (!q) continue;
        // Closed before its parameters change, so that the next opening reads with the new values.
        q->Close();
        for (int i = 0; i < q->ParamCount(); ++i) {
            data::Param& p = q->Params()[i];
            ui::Control* c = ControleParametro(p.Name());
            if (!c) continue;
            if (p.DataType() == data::ftDateTime) {
                auto* d = dynamic_cast<ui::DateEdit*>(c);
                // An invalid or empty date becomes null; a valid one is bound at the start of its
                // day, with no time of day.
                const QDate data = d ? d->Date() : ui::ParseDateText(c->Text());
                if (data.isValid())
                    p.SetAsDateTime(data.startOfDay());
                else
                    p.Clear();
            } else {
                // Parameters other than dates are bound as text, numbers included; a list goes as
                // one text with its lines joined by CR LF.
                p.SetDataType(data::ftString);
                p.SetAsString(dynamic_cast<ui::Memo*>(c) ? TextoLista(*static_cast<ui::Memo*>(c)) : c->Text());
            }
        }
    }
    // Stored as well, for queries that read a list by its key and not through a parameter.
    GravaListas();
}

// ---------------------------------------------------------------- running

void TF_ImprimeDocumento::Executa(ui::Component* sender, bool visualiza) {
    if (edtDocumento->Text().trimmed().isEmpty()) {
        ui::MessageBox(QStringLiteral("Informe um modelo antes !!!"), kAdvertencia, ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    const double codigo = CodigoDocumento();
    QString tipo;
    try {
        Q_Reports.Close();
        Q_Reports.ParamByName(QStringLiteral("ID_MODELO_DOCUMENTO"))->SetAsFloat(codigo);
        Q_Reports.Open();
        // Thrown into the handler just below, so a missing row and a database error end in the
        // same message.
        if (Q_Reports.IsEmpty()) throw rtl::Exception(QStringLiteral("Modelo não encontrado."));
        tipo = Q_Reports.FieldByName(QStringLiteral("TIPO"))->AsString();
    } catch (const std::exception&) {
        // Nothing runs without the model's row.
        ui::MessageBox(QStringLiteral("Problemas ao buscar o modelo. Verifique o cadastro de modelos!"), kAdvertencia,
                       ui::MB_OK | ui::MB_ICONERROR);
        return;
    }
    // Releases the model's queries on the way out, even when the run throws. Its destructor
    // swallows errors because one escaping during unwinding would end the program.
    struct Libera {
        TModeloDocumento& m;
        double codigo;
        ~Libera() {
            try {
                m.LiberaConsultasModelo(codigo);
            } catch (...) {
            }
        }
    } libera{*modelo_, codigo};
    if (visualiza) {
        // TIPO "R" is a report; other values are taken as editor documents, which also receive the
        // sender.
        if (tipo == QLatin1String("R"))
            modelo_->VisualizaRelatorio(codigo);
        else
            modelo_->VisualizaDocumentoEditor(sender, codigo);
    } else {
        if (tipo == QLatin1String("R"))
            modelo_->ImprimeRelatorio(codigo);
        else
            modelo_->ImprimeDocumentoEditor(sender, codigo);
    }
}

void TF_ImprimeDocumento::B_VisualizaClick(ui::Component& sender) {
    Executa(&sender, &sender == B_Visualiza);
}

// Does by code what a user does by hand: enter the code, leave the box, fill the fields, run. The
// order matters, as the fields do not exist until the exit handler has built them. With the code
// already loaded the panel is kept, so a field not named in Params holds its earlier value.
void TF_ImprimeDocumento::SemTela(double ID, const Parametros& Params, ui::Component* Sender, bool visualiza) {
    // Format 'f' with no decimals writes 1234567 in full; the default format would give
    // 1.23457e+06.
    edtDocumento->SetText(QString::number(ID, 'f', 0));
    edtDocumentoExit(*edtDocumento);
    for (const auto& [nome, valor] : Params) {
        ui::Control* c = ControleParametro(nome);
        // A name with no field in this model is passed over silently.
        if (!c) continue;
        if (auto* d = dynamic_cast<ui::DateEdit*>(c)) {
            const QDateTime dt = valor.toDateTime();
            d->SetDate(dt.isValid() ? dt.date() : ui::ParseDateText(valor.toString()));
        } else {
            c->SetText(valor.toString());
        }
    }
    Executa(Sender, visualiza);
}

void TF_ImprimeDocumento::VisualizaDocumentoSemTela(double ID, const Parametros& Params, ui::Component* Sender) {
    SemTela(ID, Params, Sender, true);
}

void TF_ImprimeDocumento::ImprimeDocumentoSemTela(double ID, const Parametros& Params, ui::Component* Sender) {
    SemTela(ID, Params, Sender, false);
}
