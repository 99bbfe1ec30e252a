/*
 * Lets the user attach referenced documents to the outgoing note whose number is in
 * vSeqeuncialNotaSaida, which must be set before the window is shown. There are two ways in:
 * ticking fiscal notes found by the filters, or typing a third party's access key, and ModoChave
 * swaps the screen between them. Showing the window fills in the default filters, blocalizaClick
 * runs the search, and bConfirmarClick stores the choice through InsereDocumento in one
 * transaction. A successful confirmation closes the window; a refusal or failure keeps it open.
 */
#include "sales/notes/standalone/U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"

#include <QRegularExpression>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados* F_Nota_Avulsa_Detalhe_Documentos_Referenciados = nullptr;

// Sets up the statements first, then the controls, and attaches the handlers last, so that setting
// initial values here does not trigger a search.
TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::TF_Nota_Avulsa_Detalhe_Documentos_Referenciados(ui::Component* owner)
    : TF_Consult_Form(owner, QStringLiteral("F_Nota_Avulsa_Detalhe_Documentos_Referenciados")),
      Q_Documentos(&Data_Base(), "Q_Documentos"),
      UPD_Documentos("UPD_Documentos"),
      DS_Documentos(&Q_Documentos, QStringLiteral("DS_Documentos")),
      Q_InsereDocumentos(&Data_Base(), "Q_InsereDocumentos") {
    SetCaption(QStringLiteral("Detalhes da Nota Fiscal de Saída Manual - Documentos Referenciados"));
    SetClientWidth(780);
    SetClientHeight(460);
    // SELECIONAR is a constant 0, so each search starts with no row ticked. Category 0 switches
    // that filter off. TRUNC drops the time of issue, so a document issued at 15:30 on the final
    // day is still inside the range. Documents already attached to this note are left out, and so
    // is the note itself; that last test applies only to type 1, because a document of another
    // type may carry the same sequence number without being this note.
    Q_Documentos.SQL().SetText(QStringLiteral(
        "SELECT 0 SELECIONAR, DECODE(NF.TIPO_DOCUMENTO, 0, 'Entrada', 'Saída') TIPO_DOCUMENTO, M.CODIGO, NF.ESPECIE, NF.SERIE,\n"
        "       NF.NUMERO_DOCUMENTO, NF.CATEGORIA, NF.DATA_EMISSAO, NF.CHAVE_ACESSO, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL\n"
        "  FROM VELDA_NFE.NOTA_FISCAL NF\n"
        "  JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
        "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD M ON M.ID_MODELO_DOCUMENTO_EFD = NF.ID_MODELO_DOCUMENTO_EFD\n"
        " WHERE E.CODIGO_ENTIDADE = :codigo_entidade\n"
        "   AND NF.CATEGORIA IS NOT NULL AND (:categoria = 0 OR NF.CATEGORIA = :categoria)\n"
        "   AND NF.TIPO_DOCUMENTO = :tipo_documento\n"
        "   AND TRUNC(NF.DATA_EMISSAO) BETWEEN :data_inicial AND :data_final\n"
        "   AND NOT EXISTS (SELECT 1 FROM VELDA_MAT.NOTA_SAIDA_DOCUMENTOS D\n"
        "                    WHERE D.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
        "                      AND D.ID_NOTA_FISCAL_REFERENCIADA = NF.ID_NOTA_FISCAL)\n"
        "   AND (NF.TIPO_DOCUMENTO <> 1 OR NF.SEQUENCIAL_NOTA <> :sequencial_nota_saida)\n"
        " ORDER BY NF.DATA_EMISSAO"));
    // Ticking a row is the user's choice only: nothing is written for it.
    UPD_Documentos.ModifySQL().SetText(QStringLiteral("select 1 from dual"));
    // The ticks are held in the local buffer until the list is closed. Searching again brings back
    // the constant 0 and so loses them.
    Q_Documentos.SetCachedUpdates(true);
    Q_Documentos.SetUpdateObject(&UPD_Documentos);
    // Serves both kinds of reference: a ticked note fills the id and leaves the key null, a typed
    // key does the opposite.
    Q_InsereDocumentos.SQL().SetText(QStringLiteral(
        "BEGIN\n"
        "  INSERT INTO VELDA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, SEQUENCIAL_NOTA_SAIDA,\n"
        "         ID_NOTA_FISCAL_REFERENCIADA, CHAVE_ACESSO)\n"
        "  VALUES (:id_nota_saida_documentos, :sequencial_nota_saida, :id_nota_fiscal_referenciada, :chave_acesso);\n"
        "END;"));

    blocaliza = CriaBotaoBarra(this, ToolBar1, QStringLiteral("blocaliza"), QStringLiteral("&Localizar"),
                               QStringLiteral("Cerra la pantalla"));
    bConfirmar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("bConfirmar"), QStringLiteral("&Confirmar"),
                                QStringLiteral("Cerra la pantalla"));
    bCancelar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("bCancelar"), QStringLiteral("C&ancelar"),
                               QStringLiteral("Cerra la pantalla"));
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int w = 90) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    auto* tipo = new ui::GroupBox(this, QStringLiteral("gbTipo"), this);
    tipo->SetCaption(QStringLiteral("Tipo"));
    tipo->SetBounds(8, 44, 280, 44);
    // The three buttons have the same group box as parent. The handlers read the choice straight
    // from Checked, so no separate field has to be kept in step.
    auto radio = [this, tipo](const QString& nome, const QString& texto, int x) {
        auto* r = new ui::RadioButton(this, nome, tipo);
        r->SetCaption(texto);
        r->SetBounds(x, 18, 80, 17);
        return r;
    };
    RBNotaEntrada = radio(QStringLiteral("RBNotaEntrada"), QStringLiteral("Entrada"), 8);
    RBNotaSaida = radio(QStringLiteral("RBNotaSaida"), QStringLiteral("Saída"), 96);
    rdbTerceiro = radio(QStringLiteral("rdbTerceiro"), QStringLiteral("Terceiro"), 184);
    // Set while no OnClick is attached yet, so the starting choice does not run a search before
    // the filters have values.
    RBNotaSaida->SetChecked(true);

    pnlFiltros = new ui::Panel(this, QStringLiteral("pnlFiltros"), this);
    pnlFiltros->SetBounds(8, 92, 764, 70);
    rotulo(pnlFiltros, QStringLiteral("Label1"), QStringLiteral("Categoria"), 4, 4);
    EdtCategora = new ui::Edit(this, QStringLiteral("EdtCategora"), pnlFiltros);
    EdtCategora->SetBounds(4, 20, 60, 21);
    // The box starts with 0 for all categories because the search converts its text to a number,
    // and a blank would fail.
    EdtCategora->SetText(QStringLiteral("0"));
    BCategoria = new ui::SpeedButton(this, QStringLiteral("BCategoria"), pnlFiltros);
    BCategoria->SetBounds(66, 20, 20, 21);
    BCategoria->SetCaption(QStringLiteral("..."));
    LblCategoria = rotulo(pnlFiltros, QStringLiteral("LblCategoria"), QStringLiteral("< Todas >"), 90, 23, 200);
    rotulo(pnlFiltros, QStringLiteral("Label2"), QStringLiteral("Entidade"), 300, 4);
    EdtEntidade = new ui::Edit(this, QStringLiteral("EdtEntidade"), pnlFiltros);
    EdtEntidade->SetBounds(300, 20, 60, 21);
    BEntidade = new ui::SpeedButton(this, QStringLiteral("BEntidade"), pnlFiltros);
    BEntidade->SetBounds(362, 20, 20, 21);
    BEntidade->SetCaption(QStringLiteral("..."));
    LblEntidade = rotulo(pnlFiltros, QStringLiteral("LblEntidade"), QString(), 386, 23, 200);
    rotulo(pnlFiltros, QStringLiteral("Label3"), QStringLiteral("Emissão"), 4, 46, 50);
    EdtDataEmissaoInicial = new ui::DateEdit(this, QStringLiteral("EdtDataEmissaoInicial"), pnlFiltros);
    EdtDataEmissaoInicial->SetBounds(60, 44, 100, 21);
    rotulo(pnlFiltros, QStringLiteral("Label4"), QStringLiteral("a"), 166, 46, 12);
    EdtDataEmissaoFinal = new ui::DateEdit(this, QStringLiteral("EdtDataEmissaoFinal"), pnlFiltros);
    EdtDataEmissaoFinal->SetBounds(182, 44, 100, 21);

    pnlChave = new ui::Panel(this, QStringLiteral("pnlChave"), this);
    // Occupies the same place as the filter panel. The two would overlap if ModoChave did not keep
    // just one of them visible.
    pnlChave->SetBounds(8, 92, 764, 50);
    rotulo(pnlChave, QStringLiteral("Label5"), QStringLiteral("Chave Acesso"), 4, 4);
    edtChaveAcesso = new ui::Edit(this, QStringLiteral("edtChaveAcesso"), pnlChave);
    edtChaveAcesso->SetBounds(4, 20, 360, 21);

    cxGrid2 = new ui::cxGrid(this, QStringLiteral("cxGrid2"), this);
    cxGrid2->SetBounds(8, 166, 764, 286);
    cxGridDBTableView1 = new ui::GridTableView(this, QStringLiteral("cxGridDBTableView1"));
    cxGrid2->Levels()->Add(QStringLiteral("cxGrid2Level1"))->SetGridView(cxGridDBTableView1);
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    // Pairs each column with its width. The order here is the order on screen, and each name must
    // match a column of the search statement.
    for (const auto& [k, largura] : {std::pair{Coluna{"SELECIONAR", " "}, 30}, std::pair{Coluna{"ESPECIE", "Espécie"}, 60},
                                     std::pair{Coluna{"SERIE", "Série"}, 50}, std::pair{Coluna{"NUMERO_DOCUMENTO", "Documento"}, 80},
                                     std::pair{Coluna{"CATEGORIA", "Categoria"}, 70}, std::pair{Coluna{"DATA_EMISSAO", "Emissão"}, 80},
                                     std::pair{Coluna{"CHAVE_ACESSO", "Chave de Acesso"}, 330}}) {
        auto* c = cxGridDBTableView1->CreateColumn(QStringLiteral("cxGridDBTableView1") + QLatin1String(k.campo));
        // Titles contain accented letters and are read as UTF-8; the field names are plain ASCII,
        // so Latin-1 is enough for them.
        c->Caption = QString::fromUtf8(k.titulo);
        c->Width = largura;
        c->DataBinding.FieldName = QLatin1String(k.campo);
        // Only the tick column accepts editing; the document data is for reading.
        c->Options.Editing = QLatin1String(k.campo) == QLatin1String("SELECIONAR");
        if (c->Options.Editing) {
            c->Properties.Kind = ui::GridColumnKind::CheckBox;
            c->Properties.ValueChecked = 1;
            c->Properties.ValueUnchecked = 0;
            // Writes the tick to the data as soon as it is clicked. bConfirmarClick looks for
            // ticks in the query and not in the grid, so a tick still pending in the cell would be
            // missed.
            c->Properties.ImmediatePost = true;
        }
    }
    cxGridDBTableView1->OptionsView.GroupByBox = false;
    cxGridDBTableView1->DataController.SetDataSource(&DS_Documentos);

    blocaliza->OnClick = [this](ui::Component&) { blocalizaClick(); };
    bConfirmar->OnClick = [this](ui::Component&) { bConfirmarClick(); };
    bCancelar->OnClick = [this](ui::Component&) { Close(); };
    RBNotaEntrada->OnClick = [this](ui::Component&) { RBNotaEntradaClick(); };
    RBNotaSaida->OnClick = [this](ui::Component&) { RBNotaSaidaClick(); };
    rdbTerceiro->OnClick = [this](ui::Component&) { rdbTerceiroClick(); };
    BCategoria->OnClick = [this](ui::Component&) { BCategoriaClick(); };
    EdtCategora->OnExit = [this](ui::Component&) { EdtCategoraExit(); };
    BEntidade->OnClick = [this](ui::Component&) { BEntidadeClick(); };
    EdtEntidade->OnExit = [this](ui::Component&) { EdtEntidadeExit(); };
    // Matches the initial choice of RBNotaSaida: filters and list visible, key panel hidden.
    ModoChave(false);
}

TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::~TF_Nota_Avulsa_Detalhe_Documentos_Referenciados() {
    if (F_Nota_Avulsa_Detalhe_Documentos_Referenciados == this) F_Nota_Avulsa_Detalhe_Documentos_Referenciados = nullptr;
}

// Shows either the filters with the list or the key panel. Each is disabled as well as hidden, so
// the part out of sight takes no input.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::ModoChave(bool chave) {
    pnlFiltros->SetVisible(!chave);
    pnlFiltros->SetEnabled(!chave);
    cxGrid2->SetVisible(!chave);
    cxGrid2->SetEnabled(!chave);
    pnlChave->SetVisible(chave);
    pnlChave->SetEnabled(chave);
}

// Restores the default filters at each showing: the last 30 days and the client of the note. It
// does not search by itself.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::FormShow(ui::Component& sender) {
    TF_Consult_Form::FormShow(sender);
    // Both ends of the period come from one reading of the date, so they cannot fall on different
    // sides of midnight. On 31 March the period runs from 1 March to 31 March.
    const QDate hoje = DataHoraServidor().date();
    EdtDataEmissaoInicial->SetDate(hoje.addDays(-30));
    EdtDataEmissaoFinal->SetDate(hoje);
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT CODIGO_CLIENTE FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :nota"));
    Q->ParamByName(QStringLiteral("nota"))->SetAsFloat(vSeqeuncialNotaSaida);
    Q->Open();
    EdtEntidade->SetText(Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsString());
    // Setting the text from code does not leave the box, so the exit rule is called directly to
    // bring the name up to date.
    EdtEntidadeExit();
    ModoChave(false);
}

// Returns to the filters and searches at once. The category goes back to 0 because incoming and
// outgoing notes take their categories from different tables, and the same number would mean
// something else after the switch.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaEntradaClick() {
    ModoChave(false);
    EdtCategora->SetText(QStringLiteral("0"));
    EdtCategoraExit();
    blocalizaClick();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::RBNotaSaidaClick() {
    // The steps are the same for both directions: the search and the category lookup check the
    // buttons themselves to know which one is selected.
    RBNotaEntradaClick();
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::rdbTerceiroClick() {
    // Only the screen changes. A list already searched stays open behind the key panel, ticks
    // included, and bConfirmarClick has to deal with that.
    ModoChave(true);
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BCategoriaClick() {
    if (EdtCategora->CanFocus()) EdtCategora->SetFocus();
    // The choice of table must agree with the one in EdtCategoraExit, or a code picked here would
    // be described from the wrong table.
    const QString sql = RBNotaEntrada->Checked()
                            ? QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_NOTA_ENT \"Código\", DESCRICAO \"Descrição\"\n"
                                             "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA ORDER BY SEQUENCIAL_CATEGORIA_NOTA_ENT")
                            : QStringLiteral("SELECT SEQUENCIAL_CATEGORIA_PEDIDO \"Código\", DESCRICAO \"Descrição\"\n"
                                             "  FROM VELDA_VEN.CATEGORIA_PEDIDO ORDER BY SEQUENCIAL_CATEGORIA_PEDIDO");
    QVariant codigo;
    F_PesquisaGlobal2->Open(sql, 1, codigo, pgWordSearch, 1, 1);
    // The code starts null, so null after the search means nothing was picked and the current
    // filter stays.
    if (codigo.isNull()) return;
    EdtCategora->SetText(codigo.toString());
    EdtCategoraExit();
}

// Keeps the caption in step with the code and brings a blank box back to 0, the value the search
// understands as all categories.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtCategoraExit() {
    const QString texto = EdtCategora->Text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0")) {
        LblCategoria->SetCaption(QStringLiteral("<Todas>"));
        EdtCategora->SetText(QStringLiteral("0"));
        return;
    }
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(RBNotaEntrada->Checked()
                         ? QStringLiteral("SELECT DESCRICAO FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :codigo")
                         : QStringLiteral("SELECT DESCRICAO FROM VELDA_VEN.CATEGORIA_PEDIDO WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :codigo"));
    Q->ParamByName(QStringLiteral("codigo"))->SetAsString(texto);
    Q->Open();
    // An unknown code is not refused; its empty caption is the only sign.
    LblCategoria->SetCaption(Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("DESCRICAO"))->AsString());
}

void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::BEntidadeClick() {
    if (EdtEntidade->CanFocus()) EdtEntidade->SetFocus();
    QVariant codigo;
    // EXISTS lists an entity once even if it is both supplier and client, where joins could repeat
    // it. Entities that are neither are not offered.
    F_PesquisaGlobal2->Open(QStringLiteral("SELECT E.CODIGO_ENTIDADE \"Código\", E.RAZAO_SOCIAL \"Razão Social\"\n"
                                           "  FROM VELDA_VEN.ENTIDADE E\n"
                                           " WHERE EXISTS (SELECT 1 FROM VELDA_MAT.FORNECEDOR F WHERE F.ID_ENTIDADE = E.ID_ENTIDADE)\n"
                                           "    OR EXISTS (SELECT 1 FROM VELDA_FIN.CLIENTE C WHERE C.ID_ENTIDADE = E.ID_ENTIDADE)\n"
                                           " ORDER BY E.RAZAO_SOCIAL"),
                            1, codigo, pgWordSearch, 1, 2);
    if (codigo.isNull()) return;
    EdtEntidade->SetText(codigo.toString());
    EdtEntidadeExit();
}

// Keeps the entity name beside its code. A blank box or an unknown code gives an empty name and no
// message, and the text in the box is not changed.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::EdtEntidadeExit() {
    const QString texto = EdtEntidade->Text().trimmed();
    if (texto.isEmpty()) {
        LblEntidade->SetCaption(QString());
        return;
    }
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().SetText(QStringLiteral("SELECT RAZAO_SOCIAL FROM VELDA_VEN.ENTIDADE WHERE CODIGO_ENTIDADE = :codigo"));
    Q->ParamByName(QStringLiteral("codigo"))->SetAsString(texto);
    Q->Open();
    LblEntidade->SetCaption(Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
}

// Runs the search with the filters as they stand. The list is closed before the boxes are
// converted, so when a conversion fails it remains closed and no rows from the previous filters
// can be confirmed.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::blocalizaClick() {
    Q_Documentos.Close();
    // A blank or non-numeric box fails here with the number conversion's error.
    Q_Documentos.ParamByName(QStringLiteral("codigo_entidade"))->SetAsInteger(rtl::StrToInt(EdtEntidade->Text().trimmed()));
    Q_Documentos.ParamByName(QStringLiteral("categoria"))->SetAsInteger(rtl::StrToInt(EdtCategora->Text().trimmed()));
    // Incoming is 0 and outgoing is 1, the values the statement compares with TIPO_DOCUMENTO. The
    // third button gives 2, which happens when bConfirmarClick searches again in key mode.
    Q_Documentos.ParamByName(QStringLiteral("tipo_documento"))
        ->SetAsInteger(RBNotaEntrada->Checked() ? 0 : RBNotaSaida->Checked() ? 1 : 2);
    // An invalid QTime next to a valid date gives midnight, which matches the truncated issue date
    // in the statement, so both end days are included.
    Q_Documentos.ParamByName(QStringLiteral("data_inicial"))->SetAsDateTime(QDateTime(EdtDataEmissaoInicial->Date(), QTime()));
    Q_Documentos.ParamByName(QStringLiteral("data_final"))->SetAsDateTime(QDateTime(EdtDataEmissaoFinal->Date(), QTime()));
    Q_Documentos.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(vSeqeuncialNotaSaida);
    Q_Documentos.Open();
}

// Adds one reference to the note. It neither opens nor commits a transaction; the caller does, so
// that several calls succeed or fail together.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::InsereDocumento(const QVariant& idNotaFiscal, const QString& chave) {
    Q_InsereDocumentos.ParamByName(QStringLiteral("id_nota_saida_documentos"))
        ->SetAsFloat(ProximoSequencial(QStringLiteral("VELDA_MAT.SQ_NOTA_SAIDA_DOCUMENTO")));
    Q_InsereDocumentos.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(vSeqeuncialNotaSaida);
    data::Param* id = Q_InsereDocumentos.ParamByName(QStringLiteral("id_nota_fiscal_referenciada"));
    // The type is stated because the value may be null, as it is for a typed key, and a null alone
    // does not say what type it is. The key below gets the same treatment.
    id->SetDataType(data::ftFloat);
    id->SetValue(idNotaFiscal);
    data::Param* texto = Q_InsereDocumentos.ParamByName(QStringLiteral("chave_acesso"));
    texto->SetDataType(data::ftString);
    // An empty key, as passed for ticked rows, is stored as Null.
    texto->SetValue(chave.isEmpty() ? QVariant() : QVariant(chave));
    Q_InsereDocumentos.ExecSQL();
}

// Stores the ticked documents, or the typed key, all or nothing. The mode is read once at the
// start. In key mode the search is repeated before the transaction starts, so an error in the
// filter boxes leaves with nothing to undo.
void TF_Nota_Avulsa_Detalhe_Documentos_Referenciados::bConfirmarClick() {
    const bool modoChave = rdbTerceiro->Checked();
    // No row of the hidden list stays ticked.
    if (modoChave) blocalizaClick();
    data::Database& banco = Data_Base();
    // A transaction already open is used as it is. The commit or rollback below then also covers
    // the work done in it earlier.
    if (!banco.InTransaction()) banco.StartTransaction();
    // Used on each way out that stores nothing. The test allows for a transaction that has already
    // ended by the time an error arrives.
    auto desfaz = [&banco] {
        if (banco.InTransaction()) banco.Rollback();
    };
    try {
        // Counts both kinds of insert, so a single test at the end decides between committing and
        // asking for a selection.
        int inseridos = 0;
        // Before any search the list is closed: nothing is ticked.
        if (Q_Documentos.Active())
            for (Q_Documentos.First(); !Q_Documentos.Eof(); Q_Documentos.Next())
                if (Q_Documentos.FieldByName(QStringLiteral("SELECIONAR"))->AsInteger() == 1) {
                    // A ticked note is referenced by its id alone; the empty text becomes a null
                    // key.
                    InsereDocumento(Q_Documentos.FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->Value(), QString());
                    ++inseridos;
                }
        if (modoChave) {
            // Another issuer's key: the 44 digits of the published layout, nothing else.
            const QString chave = edtChaveAcesso->Text().trimmed();
            // Each early return below undoes the transaction first, otherwise it would stay open
            // after the message.
            if (chave.isEmpty()) {
                ui::MessageDlg(QStringLiteral("Informe uma chave de acesso para Confirmar a Inserção de Documentos Referenciados"),
                               ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
                desfaz();
                return;
            }
            // Compiled once and reused. The anchors make the whole text count: 43 digits, or 44
            // digits with spaces between groups, are refused. Spaces at the ends were already
            // trimmed.
            static const QRegularExpression digitos(QStringLiteral("^[0-9]{44}$"));
            if (!digitos.match(chave).hasMatch()) {
                ui::MessageDlg(QStringLiteral("Chave de Acesso deve possuir 44 dígitos"), ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
                desfaz();
                return;
            }
            // No fiscal note id goes with a typed key, so the reference rests on the key alone.
            InsereDocumento(QVariant(), chave);
            ++inseridos;
        }
        if (inseridos > 0) {
            // One commit covers the whole selection: if the third of three ticked documents fails,
            // the first two are not kept either. The window closes only after the commit has
            // succeeded.
            banco.Commit();
            Close();
            return;
        }
        ui::MessageDlg(QStringLiteral("Selecione ao menos um documento para Confirmar a Inserção de Documentos Referenciados"),
                       ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
        // Nothing was ticked, so the transaction is ended and the window stays open for another
        // try.
        desfaz();
    } catch (const rtl::EAbort&) {
        // An abort is silent by design: it is undone and passed on without a message. This handler
        // must come before the general one, which could otherwise show it as an error.
        desfaz();
        throw;
    } catch (const std::exception& e) {
        desfaz();
        // Exceptions of the platform carry their text in Message(). For others the cast gives null
        // and the standard what() is used.
        const auto* erro = dynamic_cast<const rtl::Exception*>(&e);
        ui::MessageDlg(QStringLiteral("Problemas ao Inserir Documentos Referenciados\r") +
                           (erro ? erro->Message() : QString::fromUtf8(e.what())),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
    }
}
