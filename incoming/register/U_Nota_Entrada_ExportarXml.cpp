/*
 * Lists notes with a stored XML in a grid with tick boxes and writes the ticked ones to disk. Abre
 * prepares the dialog in a fixed order: number mask, dates, queries, legend colours, then the
 * modal loop. The ticks live in the CHECK field of Q_Nota_Entrada, and selecting, inverting,
 * counting and exporting all go through Percorre, which visits each row and returns to the
 * starting one. The export takes its base folder and CNPJ from the current row of Q_Empresa, and a
 * failing note stops the walk with an exception.
 */
#include "incoming/register/U_Nota_Entrada_ExportarXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/StdCtrls.h"

namespace {

// The companies the user may see with their export folder, and "<Todas>" (no folder).
const char* const SqlEmpresa =
    "SELECT E.CODIGO_EMPRESA,\n"
    "       '(' || CASE WHEN E.CODIGO_EMPRESA < 10 THEN '0' END || E.CODIGO_EMPRESA || ') ' || E.RAZAO_SOCIAL "
    "RAZAO_SOCIAL,\n"
    "       PL.CAMINHO_BASE, E.CGC\n"
    "  FROM VELDA_FIS.EMPRESA E\n"
    "  LEFT JOIN VELDA_FIS.PARAMETRO_LIVROS PL ON PL.CODIGO_EMPRESA = E.CODIGO_EMPRESA\n"
    " WHERE VELDA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
    "UNION ALL\n"
    "SELECT 0, '<Todas>', NULL, NULL FROM DUAL\n"
    " ORDER BY 2";

// The company's notes of the entry period whose document XML is stored.
const char* const SqlNotaEntrada =
    "SELECT 0 \"CHECK\", N.*,\n"
    "       NVL(MD.CODIGO, MDC.CODIGO) CODIGO_MODELO_DOCUMENTO, MD.DESCRICAO DESCRICAO_MODELO_DOCUMENTO,\n"
    "       SUBSTR(CASE WHEN NFE.ID_NOTA_FISCAL IS NOT NULL AND NFE.EMITENTE = 0\n"
    "                   THEN VELDA_NFE.DESCRICAO_SITUACAO(NFE.SITUACAO, 'NF')\n"
    "                   ELSE VELDA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE') END, 1, 255) DESC_SITUACAO,\n"
    "       CASE WHEN NFE.ID_NOTA_FISCAL IS NOT NULL AND NFE.EMITENTE = 0\n"
    "            THEN VELDA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NFE.FORMA_EMISSAO, 1)) END DESC_FORMA_EMISSAO,\n"
    "       DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,\n"
    "       DECODE(F.CGC, NULL, C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) NOME_CLIENTE_FORNECEDOR,\n"
    "       F.CGC CGC_FORNECEDOR,\n"
    "       CASE WHEN NFE.ID_NOTA_FISCAL IS NOT NULL\n"
    "            THEN NFE.USUARIO_CRIACAO || ' ' || TO_CHAR(NFE.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') END CRIACAO,\n"
    "       DECODE(N.IMPORTADA, 1, 'Sim', 'Não') IMPORTADA_D,\n"
    "       (SELECT DECODE(H.EVENTO, '1', 'Confirmação da Operação', 'CO', 'Confirmação da Operação',\n"
    "                      '2', 'Ciência da Operação', 'CC', 'Ciência da Operação',\n"
    "                      '3', 'Desconhecimento', 'DO', 'Desconhecimento',\n"
    "                      '4', 'Operação não Realizada', 'OR', 'Operação não Realizada',\n"
    "                      'X', 'Desacordo', NULL)\n"
    "          FROM VELDA_NFE.HISTORICO_MANIFESTO H\n"
    "         WHERE H.ID_HISTORICO_MANIFESTO = (SELECT MAX(H2.ID_HISTORICO_MANIFESTO)\n"
    "                                             FROM VELDA_NFE.HISTORICO_MANIFESTO H2\n"
    "                                            WHERE H2.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)) ULTIMO_EVENTO,\n"
    "       TI.VALOR VALOR_TITULO,\n"
    "       X.ARQUIVO_XML DOWNLOAD, X.CHAVE\n"
    "  FROM VELDA_MAT.NOTA_ENTRADA N\n"
    "  JOIN VELDA_FIS.MDE_XMLNFE X ON X.CHAVE = N.CHAVE_ACESSO_NFE\n"
    "  JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA T ON T.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
    "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN VELDA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = T.ID_MODELO_DOCUMENTO_EFD\n"
    "  LEFT JOIN VELDA_NFE.NOTA_FISCAL NFE ON NFE.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  LEFT JOIN VELDA_FIN.TITULO_PAGAR TI ON TI.SEQUENCIAL_TITULO_PAGAR = N.SEQUENCIAL_TITULO_PAGAR\n"
    " WHERE (N.CODIGO_EMPRESA = :CODIGO_EMPRESA OR :CODIGO_EMPRESA = 0)\n"
    "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')\n"
    "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VELDA.EMPRESAS_PERMITIDAS EP)\n"
    "   AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.DEVOLUCAO_CLIENTE DC\n"
    "                    WHERE DC.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)\n"
    "   AND TRUNC(N.DATA_ENTRADA) BETWEEN :DATA_INICIAL AND :DATA_FINAL\n"
    " ORDER BY N.DATA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA";

// Gives midnight of the day, which is what the query compares with TRUNC(DATA_ENTRADA). A note
// entered at 17:30 on the last day is cut to 00:00 and still falls inside the period.
QDateTime Dia(const QDate& d) {
    return QDateTime(d, QTime(0, 0));
}

// Serves two purposes: it strips the punctuation from a CNPJ, and a text that equals its own
// result is known to hold nothing but digits.
QString SoDigitos(const QString& texto) {
    QString r;
    for (const QChar c : texto)
        if (c.isDigit()) r += c;
    return r;
}

// Walks the list from its first row and comes back to the row it was on, the list's display frozen
// meanwhile, also when a row fails.
void Percorre(data::Query& q, const std::function<void()>& linha) {
    // On a closed or empty list the callback never runs, so marking does nothing and counting
    // gives 0.
    if (!q.Active() || q.IsEmpty()) return;
    const int registro = q.RecNo();
    q.DisableControls();
    // The destructor does the restoring because the callback may throw, as ExportaNotaAtual does
    // on a bad key or a failed write.
    struct Volta {
        data::Query& q;
        int registro;
        ~Volta() {
            // The row is set back while the display is still frozen, so the grid does not show the
            // walk or the jump back.
            q.SetRecNo(registro);
            q.EnableControls();
        }
    } volta{q, registro};
    // The callback works on the query's current row and must not move the cursor or close the
    // query, or rows would be skipped or the walk would break.
    for (q.First(); !q.Eof(); q.Next()) linha();
}

// Changes the current row and posts it at once, so the walk moves on with no edit pending.
void MarcaLinha(data::Query& q, int valor) {
    q.Edit();
    q.FieldByName(QStringLiteral("CHECK"))->SetAsInteger(valor);
    q.Post();
}

}  // namespace

// The queries are declared before the data sources that take their addresses, and that order must
// stay. The register is both owner and source of the selected company; AtualizaDados also copes
// with a null one.
TF_Nota_Entrada_ExportarXml::TF_Nota_Entrada_ExportarXml(TF_Nota_Entrada_Novo* registro)
    : TF_DetailGrid5(registro, QStringLiteral("F_Nota_Entrada_ExportarXml")),
      Q_Empresa(&Data_Base(), "Q_Empresa"),
      DSEmpresa(&Q_Empresa, QStringLiteral("DSEmpresa")),
      Q_Nota_Entrada(&Data_Base(), "Q_Nota_Entrada"),
      DS_Nota_Entrada(&Q_Nota_Entrada, QStringLiteral("DS_Nota_Entrada")),
      registro_(registro) {
    SetCaption(QStringLiteral("Exportar XML"));
    SetBorderIcons(ui::biSystemMenu | ui::biMinimize | ui::biMaximize);
    SetClientWidth(1000);
    SetClientHeight(560);
    Q_Empresa.SQL().SetText(QString::fromUtf8(SqlEmpresa));
    // The handler writes to lbCaminho, so this query must not be opened before that label has been
    // created further down.
    Q_Empresa.AfterScroll = [this](data::Dataset& d) { Q_EmpresaAfterScroll(d); };
    Q_Nota_Entrada.SQL().SetText(QString::fromUtf8(SqlNotaEntrada));
    // Only the check changes, and it is never written back.
    Q_Nota_Entrada.SetCachedUpdates(true);
    // The formats belong to the field objects, so they are applied after each opening.
    // FormataCampos reads mascaraNumero_ at that moment, which is why Abre fills the mask before
    // it loads the list.
    Q_Nota_Entrada.AfterOpen = [this](data::Dataset&) { FormataCampos(); };

    B_Novo->SetVisible(false);
    Novo1->SetVisible(false);
    // The save button inherited from the base class becomes the export button; its click ends in
    // the overridden B_GravaClick.
    B_Grava->SetCaption(QStringLiteral("&Exportar"));
    B_Grava->SetHint(QStringLiteral("Exportar XML para a Caminho configurado nos Parâmetros Fiscais"));
    Grava1->SetCaption(QStringLiteral("&Exportar"));

    pnlFiltro = new ui::Panel(this, QStringLiteral("pnlFiltro"), this);
    pnlFiltro->SetAlign(ui::alTop);
    pnlFiltro->SetHeight(80);
    auto rotulo = [this](const QString& nome, const QString& texto, int x, int y, int largura) {
        auto* l = new ui::Label(this, nome, pnlFiltro);
        l->SetCaption(texto);
        l->SetBounds(x, y, largura, 15);
        return l;
    };
    lbEmpresa = rotulo(QStringLiteral("lbEmpresa"), QStringLiteral("E&mpresa"), 8, 4, 60);
    Combo_Empresa = new ui::DBLookupComboBox(this, QStringLiteral("Combo_Empresa"), pnlFiltro);
    Combo_Empresa->SetBounds(8, 20, 300, 21);
    Combo_Empresa->SetListSource(&DSEmpresa);
    Combo_Empresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    Combo_Empresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    // A lookup box without a data field closes up on its click.
    Combo_Empresa->OnClick = [this](ui::Component& s) { Combo_EmpresaCloseUp(s); };
    lbPeriodoEntrada = rotulo(QStringLiteral("lbPeriodoEntrada"), QStringLiteral("Período Entrada"), 316, 4, 100);
    DataInicialEd = new ui::DateEdit(this, QStringLiteral("DataInicialEd"), pnlFiltro);
    DataInicialEd->SetBounds(316, 20, 95, 21);
    DataFinalEd = new ui::DateEdit(this, QStringLiteral("DataFinalEd"), pnlFiltro);
    DataFinalEd->SetBounds(416, 20, 95, 21);
    lbCaminhoTitulo = rotulo(QStringLiteral("lbCaminhoTitulo"), QStringLiteral("Caminho"), 520, 4, 60);
    lbCaminho = rotulo(QStringLiteral("lbCaminho"), QString(), 520, 24, 470);
    lbCaminho->SetFontColor(ui::clBlue);
    lbCaminho->SetFontStyle(ui::fsBold);
    auto botao = [this](const QString& nome, const QString& texto, int x) {
        auto* b = new ui::SpeedButton(this, nome, pnlFiltro);
        b->SetCaption(texto);
        b->SetBounds(x, 48, 110, 25);
        return b;
    };
    b_SelecionarTodos = botao(QStringLiteral("b_SelecionarTodos"), QStringLiteral("Selecionar Todos"), 8);
    b_DesmarcarTodos = botao(QStringLiteral("b_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"), 122);
    b_InverterSelecao = botao(QStringLiteral("b_InverterSelecao"), QStringLiteral("Inverter Seleção"), 236);
    // The argument is the value written to CHECK: 1 ticks a row, 0 clears it.
    b_SelecionarTodos->OnClick = [this](ui::Component&) { MarcaDesmarcaTodas(1); };
    b_DesmarcarTodos->OnClick = [this](ui::Component&) { MarcaDesmarcaTodas(0); };
    b_InverterSelecao->OnClick = [this](ui::Component&) { InverteMarcacao(); };
    // A typed or picked date reloads; a date typed half-way waits for the rest.
    for (ui::DateEdit* d : {DataInicialEd, DataFinalEd})
        d->OnChange = [this](ui::Component&) {
            // Both boxes share this handler, so both dates are tested whichever one changed. A
            // period whose start is later than its end is accepted and gives an empty list, since
            // BETWEEN then matches nothing.
            if (DataInicialEd->Date().isValid() && DataFinalEd->Date().isValid()) AtualizaDados();
        };

    pnlLegenda = new ui::Panel(this, QStringLiteral("pnlLegenda"), this);
    pnlLegenda->SetAlign(ui::alBottom);
    pnlLegenda->SetHeight(24);
    // Each entry carries the address of the member that receives its label, so the loop below
    // creates the labels and fills the members in one pass.
    struct Legenda {
        ui::Label** label;
        const char* nome;
        const char* texto;
        int largura;
    };
    int x = 8;
    for (const Legenda& l : {Legenda{&lblLegenda, "lblLegenda", "Legenda:", 60},
                             Legenda{&lblAbertas, "lblAbertas", "Abertas", 70},
                             Legenda{&lblDivergentes, "lblDivergentes", "Divergentes", 90},
                             Legenda{&lblCanceladas, "lblCanceladas", "Canceladas", 90},
                             Legenda{&lblFechadas, "lblFechadas", "Fechadas", 80},
                             Legenda{&lblAdvertencias, "lblAdvertencias", "Advertências", 100},
                             Legenda{&lblDenegadas, "lblDenegadas", "Denegadas", 90}}) {
        auto* label = new ui::Label(this, QString::fromLatin1(l.nome), pnlLegenda);
        label->SetCaption(QString::fromUtf8(l.texto));
        label->SetBounds(x, 4, l.largura, 16);
        label->SetFontStyle(ui::fsBold);
        *l.label = label;
        // Each label starts 8 pixels after the previous one ends: 8 for the first, 8 + 60 + 8 = 76
        // for the second, 76 + 70 + 8 = 154 for the third.
        x += l.largura + 8;
    }

    grd_NotasEntrada = new ui::cxGrid(this, QStringLiteral("grd_NotasEntrada"), this);
    // Takes the space left between the filter panel at the top and the legend at the bottom.
    grd_NotasEntrada->SetAlign(ui::alClient);
    view_NotasEntrada = new ui::GridTableView(this, QStringLiteral("view_NotasEntrada"));
    grd_NotasEntrada->Levels()->Add(QStringLiteral("grd_NotasEntradaLevel1"))->SetGridView(view_NotasEntrada);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c : {Coluna{"CHECK", "", 24},
                            Coluna{"CODIGO_EMPRESA", "Emp.", 35},
                            Coluna{"CODIGO_MODELO_DOCUMENTO", "Mod.", 35},
                            Coluna{"ESPECIE", "Esp.", 40},
                            Coluna{"SERIE", "Série", 40},
                            Coluna{"NOTA_ENTRADA", "Documento", 70},
                            Coluna{"DESC_SITUACAO", "Situação", 90},
                            Coluna{"DESC_FORMA_EMISSAO", "Modo", 70},
                            Coluna{"SEQUENCIAL_CATEGORIA_NOTA_ENT", "Categoria", 60},
                            Coluna{"CODIGO_CLIENTE_FORNECEDOR", "Remetente", 70},
                            Coluna{"NOME_CLIENTE_FORNECEDOR", "Razão Social", 200},
                            Coluna{"DATA_EMISSAO", "Emissão", 75},
                            Coluna{"DATA_ENTRADA", "Entrada", 75},
                            Coluna{"VALOR_TOTAL", "Valor Total", 90},
                            Coluna{"CHAVE_ACESSO_NFE", "Chave de Acesso", 280},
                            Coluna{"CRIACAO", "Criação", 130},
                            Coluna{"IMPORTADA_D", "Importada", 60},
                            Coluna{"ULTIMO_EVENTO", "MDe", 140}}) {
        // The column's name is the view's name followed by the field's, as in
        // view_NotasEntradaCHECK, which keeps the names distinct as long as no field is listed
        // twice.
        auto* col = view_NotasEntrada->CreateColumn(QStringLiteral("view_NotasEntrada") + QString::fromLatin1(c.campo));
        col->Caption = QString::fromUtf8(c.titulo);
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Width = c.largura;
        if (QLatin1String(c.campo) == QLatin1String("CHECK")) {
            // A title of its own, so the field's name never shows there.
            col->Caption = QStringLiteral(" ");
            col->Kind = ui::GridColumnKind::CheckBox;
            // The tick is posted at once.
            col->Properties.OnEditValueChanged = [this](ui::GridColumnCore*) {
                // Posting right away lets the count and the export see the tick without the user
                // leaving the row. The state test is needed because a post is valid only while the
                // row is being edited.
                if (Q_Nota_Entrada.State() == data::dsEdit) Q_Nota_Entrada.Post();
            };
        } else {
            // Every column but the tick is closed to typing, as a change to the note itself would
            // go nowhere.
            col->Options.Editing = false;
        }
    }
    view_NotasEntrada->OnCustomDrawCell = [this](ui::GridTableView&, ui::GridTableView::CustomDrawArgs& a) {
        view_NotasEntradaCustomDrawCell(a);
    };
    view_NotasEntrada->DataController.SetDataSource(&DS_Nota_Entrada);
    // Comes last, when the controls, handlers and columns are all in place.
    Create();
}

void TF_Nota_Entrada_ExportarXml::Abre(TF_Nota_Entrada_Novo& registro) {
    // The pointer frees the dialog when this method ends, also when a query below throws before
    // the dialog is shown.
    std::unique_ptr<TF_Nota_Entrada_ExportarXml> f(new TF_Nota_Entrada_ExportarXml(&registro));
    // The notes' number mask of a company in that country.
    const QVariant pais = LeConfiguracao(QStringLiteral("CODIGO_PAIS_EMPRESA"));
    // A setting that is missing or null leaves the mask empty, and FormataCampos then leaves the
    // note number as it is.
    if (pais.isValid() && !pais.isNull() && pais.toInt() == 5860) {
        data::Query Q(&Data_Base());
        Q.SQL().SetText(QStringLiteral("SELECT MASCARA_NUMERO_DOCUMENTO FROM VELDA_MAT.NOTA_ENTRADA_PARAMETROS\n"
                                       " WHERE CODIGO_EMPRESA = :codigo_empresa"));
        // The mask is that of the current company, whichever company is listed afterwards.
        Q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsInteger(EmpresaAtual());
        Q.Open();
        if (!Q.IsEmpty()) f->mascaraNumero_ = Q.FieldByName(QStringLiteral("MASCARA_NUMERO_DOCUMENTO"))->AsString();
    }
    // The server's date is used so that a wrong clock on the workstation does not shift the
    // period.
    const QDate hoje = DataHoraServidor().date();
    f->DataInicialEd->SetDate(hoje);
    f->DataFinalEd->SetDate(hoje);
    // Needs the dates and the mask set above: it opens the notes with those dates, and the opening
    // applies the mask.
    f->AtualizaDados();
    // The legend in the colours of the register's situation boxes.
    const std::pair<ui::Label*, ui::CheckBox*> cores[] = {
        {f->lblAbertas, registro.CkbAbertas},         {f->lblAdvertencias, registro.CkbAdvertencia},
        {f->lblDivergentes, registro.CkbDivergentes}, {f->lblCanceladas, registro.CkbCanceladas},
        {f->lblDenegadas, registro.CkbDenegadas},     {f->lblFechadas, registro.CkbFechadas}};
    // Besides colouring the legend, this feeds the grid: view_NotasEntradaCustomDrawCell takes its
    // text colours from these labels, so it must happen before the dialog is shown.
    for (const auto& [label, caixa] : cores) label->SetFontColor(caixa->Font().Color);
    f->ShowModal();
}

// Looks each field up by name and skips those the query does not return, so a column can leave the
// select without breaking the opening.
void TF_Nota_Entrada_ExportarXml::FormataCampos() {
    for (const char* c : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS", "VALOR_TOTAL", "VALOR_IPI",
                          "VALOR_SERVICO", "VALOR_TITULO"})
        if (data::Field* f = Q_Nota_Entrada.FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    for (const char* c : {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"})
        if (data::Field* f = Q_Nota_Entrada.FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    // The groups add up to the 44 digits of an access key (2+4+14+2+3+9+9+1). The 0 after the
    // semicolon keeps the separators out of the value, and the export reads the separate CHAVE
    // field, which has no mask.
    if (data::Field* f = Q_Nota_Entrada.FindField(QStringLiteral("CHAVE_ACESSO_NFE")))
        f->SetEditMask(QStringLiteral("99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_"));
    if (!mascaraNumero_.isEmpty())
        if (data::Field* f = Q_Nota_Entrada.FindField(QStringLiteral("NOTA_ENTRADA"))) {
            f->SetDisplayFormat(mascaraNumero_);
            f->SetEditMask(mascaraNumero_);
        }
}

void TF_Nota_Entrada_ExportarXml::FormShow(ui::Component& sender) {
    TF_DetailGrid5::FormShow(sender);
    OrganizaBotoesBarra(*ToolBar1);
}

// Reloads the notes for one company, or for all the permitted ones when empresa is 0, as the query
// lets 0 pass its company filter. The select returns CHECK as 0, so every reload clears the ticks.
void TF_Nota_Entrada_ExportarXml::AbreNotas(int empresa) {
    // The query is closed first because new parameter values take effect at the next opening.
    Q_Nota_Entrada.Close();
    Q_Nota_Entrada.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(empresa);
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(Dia(DataInicialEd->Date()));
    Q_Nota_Entrada.ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(Dia(DataFinalEd->Date()));
    Q_Nota_Entrada.Open();
    view_NotasEntrada->ApplyBestFit();
}

// Reloads both lists, starting from the company selected in the register, or from the current
// company when there is no register. The companies come first, so that the combo and the path
// label have a row to show.
void TF_Nota_Entrada_ExportarXml::AtualizaDados() {
    const int empresa = registro_ ? registro_->EmpresaSelecionada() : EmpresaAtual();
    Q_Empresa.Close();
    Q_Empresa.Open();
    Combo_Empresa->SetKeyValue(empresa);
    // Setting the combo's key does not replace this step: the path label and the export read the
    // query's current row, so the cursor has to stand on the company.
    Q_Empresa.Locate(QStringLiteral("CODIGO_EMPRESA"), empresa);
    // Written here as well as in the scroll handler, so the label is right even when Locate finds
    // the cursor already in place.
    lbCaminho->SetCaption(Q_Empresa.FieldByName(QStringLiteral("CAMINHO_BASE"))->AsString());
    AbreNotas(empresa);
}

void TF_Nota_Entrada_ExportarXml::Combo_EmpresaCloseUp(ui::Component&) {
    // An empty key converts to 0, which lists all the permitted companies. Just the notes are
    // reopened here; the path label is left to Q_EmpresaAfterScroll.
    AbreNotas(Combo_Empresa->KeyValue().toInt());
}

void TF_Nota_Entrada_ExportarXml::Q_EmpresaAfterScroll(data::Dataset& d) {
    // A company without a configured folder, and the "<Todas>" row, have a null path and leave the
    // label blank.
    lbCaminho->SetCaption(d.FieldByName(QStringLiteral("CAMINHO_BASE"))->AsString());
}

void TF_Nota_Entrada_ExportarXml::MarcaDesmarcaTodas(int valor) {
    Percorre(Q_Nota_Entrada, [this, valor] { MarcaLinha(Q_Nota_Entrada, valor); });
}

void TF_Nota_Entrada_ExportarXml::InverteMarcacao() {
    Percorre(Q_Nota_Entrada, [this] {
        // Any value other than 1 counts as not ticked and becomes 1.
        MarcaLinha(Q_Nota_Entrada, Q_Nota_Entrada.FieldByName(QStringLiteral("CHECK"))->AsInteger() == 1 ? 0 : 1);
    });
}

// Counts by visiting the rows rather than keeping a counter, so it cannot drift from the ticks the
// user sets directly in the grid.
int TF_Nota_Entrada_ExportarXml::QuantidadeMarcadas() {
    int n = 0;
    Percorre(Q_Nota_Entrada, [this, &n] {
        if (Q_Nota_Entrada.FieldByName(QStringLiteral("CHECK"))->AsInteger() == 1) ++n;
    });
    return n;
}

// Settles the colour in three layers, each overriding the one before: black, the colour of the
// situation, then white on navy for a selected row. A situation "C" takes the colour of
// lblCanceladas; a letter not in the table stays black.
void TF_Nota_Entrada_ExportarXml::view_NotasEntradaCustomDrawCell(ui::GridTableView::CustomDrawArgs& a) {
    a.Canvas.Font.Color = ui::clBlack;
    const QString situacao = a.FieldValue(QStringLiteral("SITUACAO")).toString();
    const std::pair<const char*, ui::Label*> cores[] = {{"D", lblDivergentes}, {"A", lblAbertas},
                                                        {"F", lblFechadas},    {"V", lblAdvertencias},
                                                        {"C", lblCanceladas},  {"R", lblDenegadas}};
    for (const auto& [letra, label] : cores)
        if (situacao == QLatin1String(letra)) a.Canvas.Font.Color = label->Font().Color;
    if (a.ViewInfo.Selected) {
        a.Canvas.Font.Color = ui::clWhite;
        a.Canvas.Brush.Color = ui::clNavy;
    }
}

// Checks the key and the path before touching the disk, then creates the folder and writes the
// file. Every failure is thrown, which ends the caller's walk at this row.
void TF_Nota_Entrada_ExportarXml::ExportaNotaAtual(const QString& base, const QString& cnpj) {
    const QString chave = Q_Nota_Entrada.FieldByName(QStringLiteral("CHAVE"))->AsString();
    // The key names the file: only a real key may.
    if (chave.size() != 44 || SoDigitos(chave) != chave)
        throw rtl::Exception(QStringLiteral("Chave de Acesso deve possuir 44 dígitos"));
    // The date is present on every listed row, since the query filters on it and a null date does
    // not pass BETWEEN.
    const QDate entrada = Q_Nota_Entrada.FieldByName(QStringLiteral("DATA_ENTRADA"))->AsDateTime().date();
    // Brings the configured folder to one form, with forward slashes and without "." or ".." steps
    // or doubled separators, so that the prefix test below compares like with like.
    const QString raiz = QDir::cleanPath(QString(base).replace(u'\\', u'/'));
    // With base C:\XML and an entry in March 2024 the folder is C:/XML/, the CNPJ digits, then
    // /2024-03. The zero padding makes the month folders sort by date.
    const QString pasta = raiz + QLatin1Char('/') + cnpj + QLatin1Char('/') +
                          QString::number(entrada.year()).rightJustified(4, u'0') + QLatin1Char('-') +
                          QString::number(entrada.month()).rightJustified(2, u'0');
    // Cleaning the path again removes the doubled separator that a base such as C:/ leaves in
    // front of the CNPJ.
    const QString arquivo = QDir::cleanPath(pasta + QStringLiteral("/NF") + chave + QStringLiteral(".xml"));
    // A base at a drive's or the file system's root already ends with its separator.
    const QString dentro = raiz.endsWith(QLatin1Char('/')) ? raiz : raiz + QLatin1Char('/');
    if (!arquivo.startsWith(dentro))
        throw rtl::Exception(QStringLiteral("Caminho inválido para exportação: ") + arquivo);
    // mkpath creates the missing parent folders too and also succeeds when the folder is already
    // there.
    if (!QDir().mkpath(pasta)) throw rtl::Exception(QStringLiteral("Não foi possível criar a pasta ") + pasta);
    // Returning normally lets the caller clear the tick, just as for a file written now.
    if (QFileInfo::exists(arquivo)) return;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
    // The stored bytes are written as they are, with no text conversion, so the encoding declared
    // inside the XML still holds.
    const QByteArray xml = Q_Nota_Entrada.FieldByName(QStringLiteral("DOWNLOAD"))->AsBytes();
    // Buffered data may fail to reach the disk after write has accepted it, for instance when the
    // disk is full, so the flush is checked as well as the byte count.
    if (f.write(xml) != xml.size() || !f.flush())
        throw rtl::Exception(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo);
}

// Goes through its conditions in turn, a ticked note, a base folder and the user's consent, and
// leaves with nothing written if one is not met.
void TF_Nota_Entrada_ExportarXml::B_GravaClick(ui::Component&) {
    ExecutaOnExit();
    if (QuantidadeMarcadas() == 0) {
        ui::MessageBox(QStringLiteral("Não há notas fiscais selecionadas."), QStringLiteral("Informação"),
                       ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    // A closed company query is treated like a company without a folder and ends in the same
    // message.
    const QString base = Q_Empresa.Active() ? Q_Empresa.FieldByName(QStringLiteral("CAMINHO_BASE"))->AsString() : QString();
    // The "<Todas>" row has no folder, so with it current the export stops here: one company has
    // to be chosen, even though the list can show them all.
    if (base.isEmpty()) {
        ui::MessageBox(QStringLiteral("É necessário configurar o Caminho Base na aba \"Importação XML\" dos Parâmetros "
                                      "Fiscais."),
                       QStringLiteral("Informação"), ui::MB_OK | ui::MB_ICONINFORMATION);
        return;
    }
    if (ui::MessageDlg(QStringLiteral("Deseja exportar o arquivo XML das Notas selecionadas?"), ui::mtConfirmation,
                       {ui::mbYes, ui::mbNo}) != ui::mrYes)
        return;
    // The folder of a CNPJ stored with its punctuation is named by its digits.
    const QString cnpj = SoDigitos(Q_Empresa.FieldByName(QStringLiteral("CGC"))->AsString());
    // If the third of five ticked notes fails, the first two are already cleared and the other
    // three keep their ticks, so a new export resumes with those. The exception also skips the
    // success message.
    Percorre(Q_Nota_Entrada, [this, &base, &cnpj] {
        if (Q_Nota_Entrada.FieldByName(QStringLiteral("CHECK"))->AsInteger() == 1) ExportaNotaAtual(base, cnpj);
        // Comes after the export, so that a note that failed stays ticked.
        MarcaLinha(Q_Nota_Entrada, 0);
    });
    ui::MessageBox(QStringLiteral("Arquivos exportados com sucesso no caminho \"") + base + QStringLiteral("\"!"),
                   QStringLiteral("Informação"), ui::MB_OK | ui::MB_ICONINFORMATION);
}
