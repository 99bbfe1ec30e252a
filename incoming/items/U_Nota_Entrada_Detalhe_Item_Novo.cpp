/*
 * Drives the edit screen for one item of an incoming invoice: it wires queries and controls, moves
 * the row between insert, edit and save, and decides when the window may close. The constructor
 * builds everything once; NovoRegistro and AlteraRegistro then point DS_Item at the caller's
 * dataset, which the other methods reach as MainTable. The status of the note, read through
 * ValorNota, decides whether lots apply and whether the closing checks run. Ticking direct
 * application opens or removes the financial distribution, and the automatic tax rules can lock
 * the tax fields. The window height follows the visible lower tabs.
 */
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "incoming/xml/U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/register/U_Nota_Entrada_Novo.h"
#include "incoming/xml/U_RegraImpostoEntrada.h"
#include "platform/ui/GridDBGrid.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;
using item_campos::NotaRegistro;
using item_campos::ValorNota;

TF_Nota_Entrada_Detalhe_Item_Novo* F_Nota_Entrada_Detalhe_Item_Novo = nullptr;

// The order of the steps matters. Controls and dialogs must exist before the Liga methods attach
// handlers to them: LigaQuadro uses cbTipoAplicacao and PageControl1, and the click it sets on
// btnVisualizaRegrasImpostos calls F_RegrasImposto, which is created just before it.
TF_Nota_Entrada_Detalhe_Item_Novo::TF_Nota_Entrada_Detalhe_Item_Novo(ui::Component* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Nota_Entrada_Detalhe_Item_Novo")),
      Q_Adicao(&Data_Base(), "Q_Adicao"),
      DS_Adicao(&Q_Adicao, QStringLiteral("DS_Adicao")) {
    // The financial distribution's datasets are set up by its own topic.
    Q_VerificaOrdemServicoIndustrial.SetDatabase(&Data_Base());
    Q_VerificaOrdemServicoIndustrial.SetName(QStringLiteral("Q_VerificaOrdemServicoIndustrial"));
    // The parameter sequencial_ordem_servico works as an optional filter through IN (0,
    // S.SEQUENCIAL_ORDEM_SERVICO). With 0 all service orders behind the note's purchase orders
    // come back; with 57 only order 57 does, so an empty result means the note is not tied to it.
    // Requests without a service order are left out beforehand.
    Q_VerificaOrdemServicoIndustrial.SQL().SetText(
        QStringLiteral("SELECT DISTINCT S.SEQUENCIAL_ORDEM_SERVICO\n"
                       "  FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                       "  JOIN VELDA_MAT.ORDEM_COMPRA C ON C.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA\n"
                       "   AND C.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
                       "  JOIN VELDA_MAT.SOLICITACAO_COMPRA S ON S.NUMERO_PROCESSO = C.NUMERO_PROCESSO\n"
                       "   AND S.ANO_PROCESSO = C.ANO_PROCESSO\n"
                       " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
                       "   AND S.SEQUENCIAL_ORDEM_SERVICO IS NOT NULL\n"
                       "   AND :sequencial_ordem_servico IN (0, S.SEQUENCIAL_ORDEM_SERVICO)\n"
                       " ORDER BY S.SEQUENCIAL_ORDEM_SERVICO"));
    cbTipoAplicacao = new ui::DBCheckBox(this, QStringLiteral("cbTipoAplicacao"), this);
    cbTipoAplicacao->SetCaption(QStringLiteral("Aplicação Direta"));
    cbTipoAplicacao->SetValueChecked(QStringLiteral("1"));
    cbTipoAplicacao->SetValueUnchecked(QStringLiteral("0"));
    // The box is bound to DS_Item, not to a dataset, so it follows whichever query NovoRegistro or
    // AlteraRegistro sets there. It writes 1 or 0 to APLICACAO_DIRETA.
    cbTipoAplicacao->Bind(&DS_Item, QStringLiteral("APLICACAO_DIRETA"));
    // The item cost dialog lives as long as the item screen.
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo =
        new TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(nullptr, this);
    // Only the connection and the name are set here; the SELECT of Q_Unidade is given later by
    // LigaQuadro, so it cannot be opened before that has run.
    Q_Unidade.SetDatabase(&Data_Base());
    Q_Unidade.SetName(QStringLiteral("Q_Unidade"));
    DS_Unidade.SetDataSet(&Q_Unidade);
    CriaTela();
    Q_Adicao.SQL().SetText(QStringLiteral(
        "SELECT A.ID_ITEM_ENTRADA_ADICAO, A.SEQUENCIAL_ITEM_ENTRADA, A.NUMERO_ADICAO, A.CODIGO_FABRICANTE,\n"
        "       A.DESCONTO, F.RAZAO_SOCIAL RAZAO_SOCIAL_FABRICANTE, F.CODIGO_FORNECEDOR\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA_ADICAO A\n"
        "  LEFT JOIN VELDA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = A.CODIGO_FABRICANTE\n"
        " WHERE A.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada\n"
        " ORDER BY A.NUMERO_ADICAO"));
    // With cached updates, posted rows stay in memory until they are applied, and U_Adicao then
    // supplies the statement for each inserted, changed or deleted row. Its SQL has to name the
    // columns itself because the SELECT joins the supplier table, whose columns are for display
    // and are not written back.
    Q_Adicao.SetCachedUpdates(true);
    U_Adicao.InsertSQL().SetText(QStringLiteral(
        "INSERT INTO VELDA_MAT.ITEM_ENTRADA_ADICAO (ID_ITEM_ENTRADA_ADICAO, SEQUENCIAL_ITEM_ENTRADA, NUMERO_ADICAO,\n"
        "       CODIGO_FABRICANTE, DESCONTO)\n"
        "VALUES (:ID_ITEM_ENTRADA_ADICAO, :SEQUENCIAL_ITEM_ENTRADA, :NUMERO_ADICAO, :CODIGO_FABRICANTE, :DESCONTO)"));
    // The OLD_ prefix binds the key as it was when the row was read, so the WHERE still finds the
    // stored row even if the key field was changed in memory.
    U_Adicao.ModifySQL().SetText(QStringLiteral(
        "UPDATE VELDA_MAT.ITEM_ENTRADA_ADICAO SET NUMERO_ADICAO = :NUMERO_ADICAO, CODIGO_FABRICANTE = :CODIGO_FABRICANTE,\n"
        "       DESCONTO = :DESCONTO\n"
        " WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO"));
    U_Adicao.DeleteSQL().SetText(QStringLiteral(
        "DELETE FROM VELDA_MAT.ITEM_ENTRADA_ADICAO WHERE ID_ITEM_ENTRADA_ADICAO = :OLD_ID_ITEM_ENTRADA_ADICAO"));
    Q_Adicao.SetUpdateObject(&U_Adicao);
    // The handlers capture this, so Q_Adicao must not fire events after the screen is gone. They
    // are set before anything in this constructor could open the query.
    Q_Adicao.AfterInsert = [this](data::Dataset& d) { Q_AdicaoAfterInsert(d); };
    Q_Adicao.BeforePost = [this](data::Dataset& d) { Q_AdicaoBeforePost(d); };
    Q_Adicao.AfterOpen = [this](data::Dataset& d) { Q_AdicaoAfterOpen(d); };
    F_Adicao = new TF_NotaEntradaDetalheItemAdicao_Novo(this, &DS_Adicao);
    LigaValores();
    LigaAlmoxarifado();
    LigaCreditos();
    LigaIcmsSt();
    LigaIva();
    LigaQuantidades();
    LigaIpiPisCofins();
    LigaPrevidencia();
    CriaExibicao();
    LigaDesoneracao();
    LigaMonofasico();
    LigaDifal();
    LigaIcms();
    CriaLote();
    LigaLote();
    LigaPatrimonio();
    F_RegrasImposto = new TF_Nota_Entrada_Detalhe_Item_RegrasImposto(this);
    LigaQuadro();
    LigaMaterial();
    CriaDistribuicao();
    LigaDistribuicao();
    CriaCiap();
    LigaCiap();
    CriaLocalizacao();
    LigaLocalizacao();
    CriaImportacao();
    LigaImportacao();
    // The window-move message: the window stays on the screen.
    OnMove = [this](ui::Component&) { PosicionaJanela(); };
}

// DS_Item is switched before the base class starts the insert, so the controls bound to it already
// look at the new row when the base method and its events run. AlteraRegistro keeps the same order
// for editing.
void TF_Nota_Entrada_Detalhe_Item_Novo::NovoRegistro(data::Query* MTable) {
    DS_Item.SetDataSet(MTable);
    TF_DetailGrid2::NovoRegistro(MTable);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AlteraRegistro(data::Query* MTable) {
    DS_Item.SetDataSet(MTable);
    TF_DetailGrid2::AlteraRegistro(MTable);
}

// Frees the two dialogs the constructor made with new and clears their pointers, so that nothing
// reaches a deleted dialog through them.
TF_Nota_Entrada_Detalhe_Item_Novo::~TF_Nota_Entrada_Detalhe_Item_Novo() {
    delete F_RegrasImposto;
    F_RegrasImposto = nullptr;
    delete F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = nullptr;
    // The global is cleared only when it points at this instance; if another item screen has been
    // stored there meanwhile, its pointer must survive.
    if (F_Nota_Entrada_Detalhe_Item_Novo == this) F_Nota_Entrada_Detalhe_Item_Novo = nullptr;
}

namespace {

void Adverte(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, ui::MsgDlgButtons{ui::mbOK});
}

}  // namespace

// ---- Frame: state, modes, saving, closing, lower tabs ----

namespace {

// Runs a block that commits by itself.
void ExecutaBloco(const QString& texto, const std::vector<std::pair<QString, QVariant>>& parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(texto);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome)->SetValue(valor);
    q.ExecSQL();
}

}  // namespace

QString TF_Nota_Entrada_Detalhe_Item_Novo::SituacaoNota() const {
    return ValorNota("SITUACAO").toString();
}

// FormClose skips its CIAP, location and lot checks when this is true, so adding a status here
// also switches those checks off for it.
bool TF_Nota_Entrada_Detalhe_Item_Novo::NotaSomenteLeitura() const {
    const QString s = SituacaoNota();
    return s == QLatin1String("F") || s == QLatin1String("O");
}

// Decides in one place whether the item works with lots; the lot tab and the closing check both
// rely on it and must agree. The material has to carry the lot flag, the note must not be a
// transfer, and its status must be neither C nor R. Without an open row, or when the dataset lacks
// the flag column, the answer is false.
bool TF_Nota_Entrada_Detalhe_Item_Novo::UsaLotes() const {
    if (!MainTable || !MainTable->Active()) return false;
    const data::Field* lote = MainTable->FindField(QStringLiteral("UTILIZA_LOTE_VALIDADE"));
    const QString s = SituacaoNota();
    return lote && lote->AsString() == QLatin1String("S") && ValorNota("TRANSFERENCIA").toInt() == 0 &&
           s != QLatin1String("C") && s != QLatin1String("R");
}

// Gives the frame's queries their SQL and attaches the handlers for tabs, direct application and
// tax rules. No query is opened here; each is opened later, once its parameter has a value.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaQuadro() {
    Q_Categoria.SetDatabase(&Data_Base());
    Q_Categoria.SetName(QStringLiteral("Q_Categoria"));
    Q_Categoria.SQL().SetText(QStringLiteral(
        "SELECT NVL(CONTROLE_PATRIMONIAL, 0) CONTROLE_PATRIMONIAL, OPERACAO_CONTROLE_PATRIMONIAL,\n"
        "       SOLICITAR_BOLETIM_OCORRENCIA, NOTA_COMPLEMENTO, IMPORTACAO, NOTA_TRANSFERENCIA_ICMS,\n"
        "       NVL(POSSUI_REGIME_ESPECIAL, 0) POSSUI_REGIME_ESPECIAL\n"
        "  FROM VELDA_MAT.CATEGORIA_NOTA_ENTRADA\n"
        " WHERE SEQUENCIAL_CATEGORIA_NOTA_ENT = :sequencial_categoria_entrada"));
    Q_Unidade.SQL().SetText(QStringLiteral(
        "SELECT U.CODIGO_UNIDADE_MEDIDA, U.DESCRICAO\n"
        "  FROM VELDA_MAT.UNIDADE_MEDIDA U\n"
        "  JOIN VELDA_MAT.CONVERSAO_UNIDADE C ON C.UNIDADE_MEDIDA_CONVERSAO = U.CODIGO_UNIDADE_MEDIDA\n"
        " WHERE C.CODIGO_MATERIAL = :material\n"
        " ORDER BY U.CODIGO_UNIDADE_MEDIDA"));
    // The lot list and its total are declared with the lot tab.
    Q_Localizacao_Bem.SetDatabase(&Data_Base());
    Q_Localizacao_Bem.SetName(QStringLiteral("Q_Localizacao_Bem"));
    // The ORDER BY here and in Q_Bens fixes how FormClose pairs locations with assets: both lists
    // are walked side by side, so a different order would give the assets other cost objects.
    Q_Localizacao_Bem.SQL().SetText(QStringLiteral(
        "SELECT L.ID_LOCALIZACAO_BEM, L.SEQUENCIAL_ITEM_ENTRADA, L.CODIGO_OBJETO_CUSTO, L.QUANTIDADE, O.DESCRICAO\n"
        "  FROM VELDA_FIS.LOCALIZACAO_BEM L\n"
        "  JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = L.CODIGO_OBJETO_CUSTO\n"
        " WHERE L.SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada\n"
        " ORDER BY L.ID_LOCALIZACAO_BEM"));
    Q_Bens.SetDatabase(&Data_Base());
    Q_Bens.SetName(QStringLiteral("Q_Bens"));
    Q_Bens.SQL().SetText(QStringLiteral(
        "SELECT ID_BEM FROM VELDA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :sequencial_item_entrada ORDER BY ID_BEM"));

    PageControl1->OnChange = [this](ui::Component& s) { PageControl1Change(s); };
    cbTipoAplicacao->OnClick = [this](ui::Component& s) { cbTipoAplicacaoClick(s); };
    btnVisualizaRegrasImpostos->OnClick = [this](ui::Component& s) { btnVisualizaRegrasImpostosClick(s); };
    // The assets' tab shows only for a category that controls them.
    TabSheet1->SetTabVisible(false);
}

// The query is closed first because a new parameter value takes effect only when it is opened
// again. The category comes from the note, not from the item, so this has to run again whenever
// another note or category is in use.
void TF_Nota_Entrada_Detalhe_Item_Novo::ReabreCategoria() {
    Q_Categoria.Close();
    Q_Categoria.ParamByName(QStringLiteral("sequencial_categoria_entrada"))
        ->SetValue(ValorNota("SEQUENCIAL_CATEGORIA_NOTA_ENT"));
    Q_Categoria.Open();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::ReabreLotes() { AbreLoteValidade(); }

// Both parameters receive the same item number, so one query can total the lots whether they are
// tied to the item as an entry or as a transfer. MainTable must be open, since the number is read
// from its current row.
void TF_Nota_Entrada_Detalhe_Item_Novo::ReabreTotalLote() {
    Q_TotalLote.Close();
    for (const char* p : {"sequencial_item_entrada", "sequencial_item_transferencia"})
        Q_TotalLote.ParamByName(QLatin1String(p))
            ->SetValue(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value());
    Q_TotalLote.Open();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_GravaClick(ui::Component& sender) {
    // A box ticked just before the click reaches the row only when its control is left; the checks
    // below read the row.
    if (detalhe::EmEdicao(MainTable)) MainTable->UpdateRecord();
    // The total is recalculated before the unit value, and the cost total of the note screen is
    // refreshed after both, so that the checks and the saving that follow work on current figures.
    Valor_Total(sender);
    Valor_Unitario(sender);
    if (F_Nota_Entrada_Detalhe_Novo) F_Nota_Entrada_Detalhe_Novo->ReabreTotalCusto();
    // An item flagged for the social security contribution needs both a tax type and a service
    // type; a 0 in either one stops the save. Abort leaves the method before the base class is
    // reached, so nothing is written and the row stays in editing.
    if (Numero(MainTable->FindField(QStringLiteral("PREV_POSSUI_CONTRIBUICAO"))) == 1 &&
        (Numero(MainTable->FindField(QStringLiteral("CODIGO_TIPO_IMPOSTO"))) == 0 ||
         Numero(MainTable->FindField(QStringLiteral("CODIGO_TIPO_SERVICO"))) == 0)) {
        Adverte(QStringLiteral("Atenção! Esta Nota exige que seja informado o Tipo Imposto e Tipo Serviço do item "
                               "da Nota de Entrada!"));
        rtl::Abort();
    }
    TF_DetailGrid2::B_GravaClick(sender);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::B_NovoClick(ui::Component& sender) {
    // While bNovo is set, cbTipoAplicacaoClick skips its check for existing distributions, because
    // starting a new row can change the box without a user's click. The flag is cleared on failure
    // too; left set, it would disable that check for later real clicks.
    bNovo = true;
    cbGerarCIAP->SetTag(0);
    try {
        TF_DetailGrid2::B_NovoClick(sender);
    } catch (...) {
        bNovo = false;
        throw;
    }
    bNovo = false;
    // These controls and the field may have been locked for the previous item. A new item has to
    // let the user choose warehouse and material, so they are opened once the base class has
    // created the row.
    DBEdit11->SetEnabled(true);
    b_almoxarifado->SetEnabled(true);
    MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->SetReadOnly(false);
    b_material->SetEnabled(true);
}

// A disabled save button marks the row as not storable, so pending changes are dropped before
// Close. FormClose then finds no open edit and does not offer to save something that cannot be
// saved.
void TF_Nota_Entrada_Detalhe_Item_Novo::B_SairClick(ui::Component&) {
    if (!B_Grava->Enabled() && MainTable) {
        // A read-only note: whatever was typed goes.
        MainTable->CancelUpdates();
        if (MainTable->State() != data::dsBrowse) MainTable->Cancel();
    }
    Close();
}

// Runs the closing checks in turn and sets caNone to keep the window open as soon as one fails.
// First come the CIAP instalments, then the location quantities, the lots and finally unsaved
// data. Steps that write commit before the next one starts, so a later refusal or Cancel does not
// undo them.
void TF_Nota_Entrada_Detalhe_Item_Novo::FormClose(ui::Component&, ui::TCloseAction& action) {
    if (!MainTable || !MainTable->Active()) return;
    // Nothing on a closed or finished note can change, so its checks would only keep the window open.
    if (!NotaSomenteLeitura()) {
        if (!validaSomaParcelaCIAPBem()) {
            action = ui::caNone;
            return;
        }
        // The sum is kept by the location grid; until it has been kept there is nothing to compare.
        if (TabSheet1->TabVisible() && TabSheet9->TabVisible() && qtde_objeto.isValid()) {
            // A null purchase quantity skips the question, and a null sum counts as 0. With a
            // quantity of 5 and locations adding up to 4, the user is asked; No keeps the window
            // open, while Yes goes on and spreads the cost objects anyway.
            const data::Field* compra = MainTable->FieldByName(QStringLiteral("QUANTIDADE_CONVERSAO"));
            const double soma = qtde_objeto.isValid() && !qtde_objeto.isNull() ? qtde_objeto.toDouble() : 0;
            if (!compra->IsNull() && soma != compra->AsFloat() &&
                ui::MessageDlg(QStringLiteral("A soma das quantidades informada na aba Patrimônio->Localização->Objeto "
                                              "Custo deverá ser igual a quantidade Compra do Item da Nota! Deseja "
                                              "continuar?"),
                               ui::mtConfirmation, ui::mbYesNo) != ui::mrYes) {
                action = ui::caNone;
                return;
            }
            const QVariant item = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value();
            // Both lists are read afresh, because the loop below must work on the locations and
            // assets stored now, not on what was loaded when the tab was opened.
            for (data::Query* q : {&Q_Localizacao_Bem, &Q_Bens}) {
                q->Close();
                q->ParamByName(QStringLiteral("sequencial_item_entrada"))->SetValue(item);
                q->Open();
                q->First();
            }
            // Each location gives its cost object to the next assets in turn.
            for (; !Q_Localizacao_Bem.Eof(); Q_Localizacao_Bem.Next()) {
                const int quantidade = Q_Localizacao_Bem.FieldByName(QStringLiteral("QUANTIDADE"))->AsInteger();
                // The asset cursor is not reset between locations. With locations of 2 and 3 units
                // and assets 11 to 15, the first location takes 11 and 12 and the second takes 13
                // to 15. If there are fewer assets than units, the loop stops at the last asset;
                // surplus assets keep the cost object they have.
                for (int n = 0; n < quantidade && !Q_Bens.Eof(); ++n, Q_Bens.Next())
                    ExecutaBloco(QStringLiteral("UPDATE VELDA_FIS.BEM SET CODIGO_OBJETO_CUSTO = :objeto WHERE ID_BEM = :bem"),
                                 {{QStringLiteral("objeto"),
                                   Q_Localizacao_Bem.FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Value()},
                                  {QStringLiteral("bem"), Q_Bens.FieldByName(QStringLiteral("ID_BEM"))->Value()}});
            }
            Data_Base().CommitAtOnce();
        }
        if (UsaLotes()) {
            ReabreTotalLote();
            // The lots must add up to QUANTIDADE_UND, the quantity in the stock unit, and not to
            // the purchase quantity used for the locations above. On a difference the row is put
            // back into editing, so that the user can correct it straight away.
            if (Q_TotalLote.FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat() !=
                Numero(MainTable->FieldByName(QStringLiteral("QUANTIDADE_UND")))) {
                ui::MessageDlg(QStringLiteral("Quantidade da Nota divergente da Quantidade do Lote!"), ui::mtError,
                               {ui::mbOK});
                if (MainTable->State() == data::dsBrowse) Altera();
                action = ui::caNone;
                return;
            }
            // A lot row still being edited is posted before the cleanup, so the DELETE does not
            // run while the grid holds an open row. Lots with quantity 0 add nothing to the total
            // just checked and are removed.
            if (Q_LoteValidade.Active() && Q_LoteValidade.State() != data::dsBrowse) Q_LoteValidade.Post();
            ExecutaBloco(QStringLiteral("DELETE FROM VELDA_MAT.LOTE_VALIDADE\n"
                                        " WHERE SEQUENCIAL_ITEM_ENTRADA = :item AND QUANTIDADE = 0"),
                         {{QStringLiteral("item"), MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value()}});
            Data_Base().CommitAtOnce();
        }
    }
    // Both values are taken before the question is shown. The No branch needs them to tell a
    // changed existing item from a freshly inserted one, and the calls that follow alter the state
    // of the dataset.
    const bool pendente = MainTable->UpdatesPending();
    const bool editando = MainTable->State() == data::dsEdit;
    if (pendente || editando || MainTable->State() == data::dsInsert) {
        switch (ui::MessageDlg(QStringLiteral("Dados alterados. Deseja gravar o registro?"), ui::mtConfirmation,
                               {ui::mbYes, ui::mbNo, ui::mbCancel})) {
            case ui::mrYes:
                Grava();
                break;
            case ui::mrNo: {
                // Discarding changes leaves the stored item in place, so its cost distribution
                // must still be right when the category demands a cost object or the item is a
                // direct application. If Verifica_RateioItem rejects it, the window stays open
                // with the row in editing.
                if (pendente || editando) {
                    const QVariant objetoCusto = BuscaValorCampo(
                        QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("OBJETO_CUSTO_ITEM_NOTA_ENTRADA"),
                        QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"), ValorNota("SEQUENCIAL_CATEGORIA_NOTA_ENT"));
                    if ((objetoCusto.toInt() == 1 || Numero(MainTable->FindField(QStringLiteral("APLICACAO_DIRETA"))) == 1) &&
                        F_Nota_Entrada_Detalhe_Novo && !F_Nota_Entrada_Detalhe_Novo->Verifica_RateioItem()) {
                        if (MainTable->State() == data::dsBrowse) Altera();
                        action = ui::caNone;
                        return;
                    }
                } else {
                    // An item never stored has no distribution to verify, so only the material is
                    // cleared before the insert is cancelled.
                    MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Clear();
                }
                Cancela();
                break;
            }
            default:
                action = ui::caNone;
                return;
        }
    }
    // Reached only when the window really closes, since the refusals above return earlier. The tag
    // therefore keeps its value while the user stays on the same item.
    cbGerarCIAP->SetTag(0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PageControl1Change(ui::Component&) {
    if (MainTable->State() == data::dsInsert) {
        // Whatever the tab adds refers to a stored item.
        Grava();
        Altera();
    }
    if (PageControl1->ActivePage() == TabSheet2) TabSheet2Show(*TabSheet2);
    if (PageControl1->ActivePage() != tsLoteValidade || !UsaLotes()) return;
    DBGrid2->SetEnabled(true);
    // For a note whose ORIGEM is R the three lot buttons are left as they are instead of being
    // enabled; the grid itself is enabled for every note that uses lots.
    const bool remessa = ValorNota("ORIGEM").toString() == QLatin1String("R");
    for (ui::SpeedButton* b : {b_AdicionaLote, b_ModificaLote, b_ExcluiLote})
        if (!remessa) b->SetEnabled(true);
    ReabreLotes();
    // Lots are generated only when the item has none, so coming back to the tab neither repeats
    // the generation nor touches lots already entered. The block commits by itself, and the list
    // and total must be read again to show what it created.
    if (!Q_LoteValidade.IsEmpty()) return;
    ExecutaBloco(QStringLiteral("BEGIN VELDA_MAT.PKG_LOTE_VALIDADE.GERA_LOTE_VALIDADE(:sequencial_item, :codigo_material); COMMIT; END;"),
                 {{QStringLiteral("sequencial_item"), MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value()},
                  {QStringLiteral("codigo_material"), MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value()}});
    ReabreLotes();
    ReabreTotalLote();
    if (!Q_LoteValidade.IsEmpty() && DBGrid2->CanFocus()) {
        DBGrid2->SetFocus();
        DBGrid2->SetSelectedIndex(0);
    }
}

// Sets field and box together without the side effects of a click. The handler is taken off first
// because cbTipoAplicacaoClick calls this method itself and would otherwise be entered again.
// Outside editing only the box changes, as the field cannot be written then.
void TF_Nota_Entrada_Detalhe_Item_Novo::MarcaAplicacaoDireta(bool marcada) {
    // Set from code: the click handler is not run again.
    ui::TNotifyEvent clique = cbTipoAplicacao->OnClick;
    cbTipoAplicacao->OnClick = nullptr;
    if (detalhe::EmEdicao(MainTable))
        MainTable->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->SetAsInteger(marcada ? 1 : 0);
    cbTipoAplicacao->SetChecked(marcada);
    cbTipoAplicacao->OnClick = clique;
}

// Applies the material's own rules to the direct application box. For type P a ticked box is
// removed and Abort ends the caller's click as well, so no distribution is prepared. A material
// code that is not found changes nothing.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaAplicacaoDireta() {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT NVL(APLICACAO_DIRETA, 0) APLICACAO_DIRETA, TIPO_MATERIAL FROM VELDA_MAT.MATERIAL\n"
        " WHERE CODIGO_MATERIAL = :material"));
    q.ParamByName(QStringLiteral("material"))->SetValue(MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value());
    q.Open();
    if (q.IsEmpty()) return;
    const QString tipo = q.FieldByName(QStringLiteral("TIPO_MATERIAL"))->AsString();
    if (tipo == QLatin1String("P") && cbTipoAplicacao->Checked()) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! Não é possível selecionar a opção Aplicação Direta pois se trata de um "
                                      "produto e Aplicação Direta somente é permitido para Material e Serviço. Por favor "
                                      "verifique."),
                       ui::mtError, {ui::mbOK});
        MarcaAplicacaoDireta(false);
        rtl::Abort();
    }
    const bool editando = MainTable->State() == data::dsEdit || MainTable->State() == data::dsInsert;
    // For type M the material's default counts only while the row is in editing and no approved
    // purchase order of the note contains the material. A default of 1 sets the field and locks
    // the box; any other value, null included, leaves the choice to the user. With such an order
    // the box stays as it was.
    if (tipo == QLatin1String("M") && editando &&
        !ExisteOrdemCompraMaterial(Numero(MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))),
                                   Numero(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))))) {
        if (q.FieldByName(QStringLiteral("APLICACAO_DIRETA"))->AsInteger() == 1) {
            MainTable->FieldByName(QStringLiteral("APLICACAO_DIRETA"))->SetAsInteger(1);
            cbTipoAplicacao->SetEnabled(false);
        } else {
            cbTipoAplicacao->SetEnabled(true);
        }
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick(ui::Component&) {
    if (!MainTable || !MainTable->Active()) return;
    // Existing distribution lines would lose their basis if the option were turned off, so they
    // are read again and, if there are any, the tick is put back and the click is aborted. A new
    // item is exempt, and so is a hidden window, where the box changes through loading and not
    // through the user.
    if (Visible() && !bNovo) {
        AbreObjetoCusto();
        if (!Q_Objeto_Custo_Empenho.IsEmpty()) {
            MarcaAplicacaoDireta(true);
            ui::MessageDlg(QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições "
                                          "financeiras relacionadas !"),
                           ui::mtError, {ui::mbOK});
            rtl::Abort();
        }
    }
    if (!Visible()) return;
    VerificaAplicacaoDireta();
    const QVariant objetoCusto = BuscaValorCampo(
        QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("OBJETO_CUSTO_ITEM_NOTA_ENTRADA"),
        QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"), ValorNota("SEQUENCIAL_CATEGORIA_NOTA_ENT"));
    // The distribution tab shows if either the category demands a cost object or the box is
    // ticked. With a category value of 1 the tab therefore stays even with the box cleared; the
    // memo is opened here only when the category does not demand one.
    if (objetoCusto.toInt() != 0 || cbTipoAplicacao->Checked()) {
        TabSheet2->SetTabVisible(true);
        PreparaDistribuicaoFinanceira();
        if (objetoCusto.toInt() == 0) {
            DBMemo1->SetReadOnly(false);
            DBMemo1->SetColor(ui::clWindow);
        }
    } else {
        TabSheet2->SetTabVisible(false);
        DBMemo1->SetReadOnly(true);
        DBMemo1->SetColor(ui::clMenu);
        // With neither reason left, the stored distribution goes too. The rows are found by note,
        // material and warehouse, not by item number, and NVL makes a null warehouse match null or
        // 0; a plain comparison with null would find no row. The list is reopened afterwards to
        // show it empty.
        ExecutaBloco(QStringLiteral("BEGIN DELETE FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA\n"
                                    " WHERE SEQUENCIAL_NOTA_ENTRADA = :sequencial_nota_entrada\n"
                                    "   AND CODIGO_MATERIAL = :codigo_material\n"
                                    "   AND NVL(CODIGO_ALMOXARIFADO, 0) = NVL(:codigo_almoxarifado, 0); COMMIT; END;"),
                     {{QStringLiteral("sequencial_nota_entrada"), MainTable->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->Value()},
                      {QStringLiteral("codigo_material"), MainTable->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value()},
                      {QStringLiteral("codigo_almoxarifado"), MainTable->FieldByName(QStringLiteral("CODIGO_ALMOXARIFADO"))->Value()}});
        AbreObjetoCusto();
    }
    AjustaForm();
}

// Acts only if the note's category asks for occurrence reports. While a report is linked, the
// three value fields are locked; without one they are enabled again, so the method can be called
// repeatedly as reports come and go.
void TF_Nota_Entrada_Detalhe_Item_Novo::verificaBoletimNotaEntrada() {
    if (!F_Nota_Entrada_Detalhe_Novo || F_Nota_Entrada_Detalhe_Novo->solicita_boletim_ocorrencia != 1) return;
    data::Query& bo = F_Nota_Entrada_Detalhe_Novo->Q_BO;
    const bool comBoletim = bo.Active() && !bo.IsEmpty();
    if (comBoletim)
        Adverte(QStringLiteral("Não é possível alterar o \"Valor Produtos\", pois existe Boletim de Ocorrencia vinculado "
                               "na Nota de Entrada "));
    for (ui::Control* c : {static_cast<ui::Control*>(DBEdit13), static_cast<ui::Control*>(DBEdit3),
                           static_cast<ui::Control*>(DBEdit14)})
        c->SetEnabled(!comBoletim);
}

// Tests three conditions in turn: the category is not a return, the automatic rules are active,
// and the note's entry date is not before their start. If one fails, the flag is cleared and the
// rules button hidden. With a start on 10 March, an entry on 9 March is typed by hand, while one
// on 10 March follows the rules.
void TF_Nota_Entrada_Detalhe_Item_Novo::VerificaImpostoEntradaAutomatico() {
    ReabreCategoria();
    const QVariant devolucao = BuscaValorCampo(QStringLiteral("VELDA_MAT.CATEGORIA_NOTA_ENTRADA"), QStringLiteral("DEVOLUCAO"),
                                               QStringLiteral("SEQUENCIAL_CATEGORIA_NOTA_ENT"),
                                               ValorNota("SEQUENCIAL_CATEGORIA_NOTA_ENT"));
    if (devolucao.toInt() != 0) {
        vImpostoEntradaAutomatico = false;
        btnVisualizaRegrasImpostos->SetVisible(false);
        return;
    }
    vImpostoEntradaAutomatico = ImpostoEntradaAutomaticoAtivo();
    if (!vImpostoEntradaAutomatico) {
        btnVisualizaRegrasImpostos->SetVisible(false);
        return;
    }
    vDataImpostoEntradaAutomatico = RetornaInicioImpostoEntradaAuto();
    const QDate entrada = ValorNota("DATA_ENTRADA").toDateTime().date();
    if (entrada < vDataImpostoEntradaAutomatico.toDateTime().date()) {
        vImpostoEntradaAutomatico = false;
        btnVisualizaRegrasImpostos->SetVisible(false);
        return;
    }
    btnVisualizaRegrasImpostos->SetVisible(true);
    DesabilitaTributacao();
    // Records that the lock came from the rules. ReabreTributacaoFechada relies on it to undo this
    // lock only, and not one set for another reason.
    tributacaoFechadaPelasRegras = true;
}

// The counterpart of DesabilitaTributacao and must list the same controls; one missing here would
// stay locked for the next item. Without the flag it does nothing, and it clears the flag so that
// a second call has no effect.
void TF_Nota_Entrada_Detalhe_Item_Novo::ReabreTributacaoFechada() {
    if (!tributacaoFechadaPelasRegras) return;
    tributacaoFechadaPelasRegras = false;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DBEdit18, b_cfop, DBEdit20, b_STributaria, DBEdit4, DBEdit16, edtIcmsDiferido, DBEdit45, DBEdit37,
             DbEdtAliquotaRedAproveitamentoICMSST, DbEdtAliquotaAproveitamentoICMSST, Edt_AliquotaEstadoOrigem,
             DBLCBFormatoICMSST, DBEdit38, SpeedButton11, DBEdit5, DBEdit49, b_base_credito, DBEdit50, b_tipo_credito,
             DBEdit51, b_sit_pis_cofins, DBEdit53, DBEdit54, DBEdit55, cbIcms, cbIpi, cbPis, cbCofins,
             DBCheckBox_IcmsSt, cbxDifAliquota})
        c->SetEnabled(true);
    CorCamposTributacao(ui::clWindow);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::btnVisualizaRegrasImpostosClick(ui::Component&) {
    F_RegrasImposto->ChamaTela(Numero(MainTable->FindField(QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS"))),
                               Numero(MainTable->FindField(QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI"))),
                               Numero(MainTable->FindField(QStringLiteral("ID_PARAMETRO_IMP_ENT_PISCOFINS"))));
}

namespace {

// The tax edits the automatic rules fill, with the lookup buttons and descriptions that go with them.
struct CamposTributacao {
    std::vector<ui::Control*> edicoes;
    std::vector<ui::Control*> botoes;
    std::vector<ui::DBEdit*> limpar;
};

}  // namespace

// Empties the tax fields together with their descriptions and locks the edits. Columns missing
// from the dataset, read-only fields and a row that is only being browsed are passed over, but the
// controls are locked in each case. The tax check boxes are not touched, unlike in
// DesabilitaTributacao.
void TF_Nota_Entrada_Detalhe_Item_Novo::LimpaTributacao() {
    for (const char* c : {"CODIGO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "CODIGO_SITUACAO_TRIBUTARIA",
                          "DESCRICAO_SITUACAO_TRIBUTARIA", "ICMS", "REDUCAO_ICMS", "ICMS_DIFERIDO", "DIFERENCIAL_ALIQUOTA",
                          "ALIQUOTA_ICMS_INTERNO", "ALIQUOTA_REDUCAO_ICMS_ST", "ALIQUOTA_ICMS_ST", "ALIQUOTA_ESTADO_ORIGEM",
                          "FORMATO_ICMS_ST_RETIDO", "SITUACAO_TRIBUTARIA_IPI", "DESCRICAO_SITUACAO_IPI", "IPI",
                          "CODIGO_BASE_CREDITO", "DESCRICAO_BASE_CREDITO", "CODIGO_TIPO_CREDITO", "DESCRICAO_TIPO_CREDITO",
                          "SITUACAO_TRIBUTARIA_PIS", "DESCRICAO_SITUACAO_PIS_COFINS", "ALIQUOTA_PERCENTUAL_PIS",
                          "ALIQUOTA_PERCENTUAL_COFINS", "CREDITO_PRESUMIDO_PIS_COFINS"}) {
        data::Field* f = MainTable ? MainTable->FindField(QLatin1String(c)) : nullptr;
        if (f && !f->ReadOnly() && MainTable->State() != data::dsBrowse) f->Clear();
    }
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DBEdit18, b_cfop, DBEdit20, b_STributaria, DBEdit4, DBEdit16, edtIcmsDiferido, DBEdit45, DBEdit37,
             DbEdtAliquotaRedAproveitamentoICMSST, DbEdtAliquotaAproveitamentoICMSST, Edt_AliquotaEstadoOrigem,
             DBLCBFormatoICMSST, DBEdit38, SpeedButton11, DBEdit5, DBEdit49, b_base_credito, DBEdit50, b_tipo_credito,
             DBEdit51, b_sit_pis_cofins, DBEdit53, DBEdit54, DBEdit55})
        c->SetEnabled(false);
    CorCamposTributacao(ui::clBtnFace);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DesabilitaTributacao() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DBEdit18, b_cfop, DBEdit20, b_STributaria, DBEdit4, DBEdit16, edtIcmsDiferido, DBEdit45, DBEdit37,
             DbEdtAliquotaRedAproveitamentoICMSST, DbEdtAliquotaAproveitamentoICMSST, Edt_AliquotaEstadoOrigem,
             DBLCBFormatoICMSST, DBEdit38, SpeedButton11, DBEdit5, DBEdit49, b_base_credito, DBEdit50, b_tipo_credito,
             DBEdit51, b_sit_pis_cofins, DBEdit53, DBEdit54, DBEdit55, cbIcms, cbIpi, cbPis, cbCofins,
             DBCheckBox_IcmsSt, cbxDifAliquota})
        c->SetEnabled(false);
    CorCamposTributacao(ui::clBtnFace);
}

// Colours only the edits; the lookup buttons and the ICMS ST format list keep their own look. A
// tax edit added to the lock lists belongs here too, or it would be locked while still looking
// editable.
void TF_Nota_Entrada_Detalhe_Item_Novo::CorCamposTributacao(ui::TColor cor) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             DBEdit18, DBEdit20, DBEdit4, DBEdit16, edtIcmsDiferido, DBEdit45, DBEdit37, DbEdtAliquotaAproveitamentoICMSST,
             DbEdtAliquotaRedAproveitamentoICMSST, DBEdit38, DBEdit5, DBEdit49, DBEdit50, DBEdit51, DBEdit53, DBEdit54,
             DBEdit55, Edt_AliquotaEstadoOrigem})
        c->SetColor(cor);
}

bool TF_Nota_Entrada_Detalhe_Item_Novo::ExisteOrdemCompraMaterial(double codigoMaterial, double notaEntrada) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT COUNT(*) N FROM VELDA_MAT.V_ORDEM_COMPRA_ENTREGUE E\n"
        "  JOIN VELDA_MAT.ITEM_COMPRA I ON I.NUMERO_ORDEM_COMPRA = E.NUMERO_ORDEM_COMPRA\n"
        "   AND I.ANO_ORDEM_COMPRA = E.ANO_ORDEM_COMPRA\n"
        " WHERE I.APROVADO = 1 AND I.CODIGO_MATERIAL = :material AND E.SEQUENCIAL_NOTA_ENTRADA = :nota"));
    q.ParamByName(QStringLiteral("material"))->SetAsFloat(codigoMaterial);
    q.ParamByName(QStringLiteral("nota"))->SetAsFloat(notaEntrada);
    q.Open();
    // A COUNT without GROUP BY returns exactly one row, 0 when nothing matches, so N can be read
    // without testing for an empty result.
    return q.FieldByName(QStringLiteral("N"))->AsInteger() > 0;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::BloqueiaColunasLote(bool bloqueia) {
    // Passing false does not unlock anything; the columns keep their state. With true, only
    // DATA_VALIDADE stays editable.
    if (!bloqueia) return;
    for (int i = 0; i < DBGrid2->Columns.Count(); ++i)
        DBGrid2->Columns[i]->ReadOnly = QString(DBGrid2->Columns[i]->FieldName) != QLatin1String("DATA_VALIDADE");
}

double TF_Nota_Entrada_Detalhe_Item_Novo::SequencialProdutoMaterial(double codigoMaterial) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral(
        "SELECT MIN(SEQUENCIAL_PRODUTO) P FROM VELDA_VEN.PRODUTO WHERE CODIGO_MATERIAL = :material"));
    q.ParamByName(QStringLiteral("material"))->SetAsFloat(codigoMaterial);
    q.Open();
    // MIN returns one row even when the material has no product, with a null value; that becomes
    // 0, which callers can take as no product. If several products share the material, the lowest
    // number is used.
    return q.FieldByName(QStringLiteral("P"))->IsNull() ? 0 : q.FieldByName(QStringLiteral("P"))->AsFloat();
}

QString TF_Nota_Entrada_Detalhe_Item_Novo::SituacaoMaterial(const QString& codigoMaterial) {
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT SITUACAO FROM VELDA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :material"));
    q.ParamByName(QStringLiteral("material"))->SetAsString(codigoMaterial);
    q.Open();
    // An unknown material gives an empty string instead of an error, so a caller cannot tell it
    // from a material whose status is null.
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("SITUACAO"))->AsString();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::PosicionaJanela() {
    const int largura = ui::Screen().Width(), altura = ui::Screen().Height();
    // The rules in their order on the place the window goes to, and one move there: a window wider or
    // taller than the screen would otherwise go to 0 and back on every move it reports.
    int esquerda = Left(), topo = Top();
    // The right and bottom rules come last and so win over the left and top ones. On a screen 1920
    // wide, a window 1000 wide at 1200 moves to 920. One 2000 wide at 10 goes to -80; the move
    // this reports computes -80 again, equals Left and ends there.
    if (esquerda < 0) esquerda = 0;
    if (topo < 0) topo = 0;
    if (esquerda + Width() > largura) esquerda = largura - Width();
    if (topo + Height() > altura) topo = altura - Height();
    if (esquerda != Left() || topo != Top()) SetBounds(esquerda, topo, Width(), Height());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::AjustaForm() {
    const bool inferior = TabSheet2->TabVisible() || tsLoteValidade->TabVisible() || TabSheet1->TabVisible() ||
                          TS_Importacao->TabVisible();
    // The height is set first because the checks below use Height() to keep the window on the
    // screen. The taller size makes room for the lower tabs, so this must be called again after a
    // change in their visibility, as cbTipoAplicacaoClick does.
    SetHeight(inferior ? 742 : 515);
    const int largura = ui::Screen().Width(), altura = ui::Screen().Height();
    if (Left() < 0) SetLeft(0);
    if (Top() < 0) SetTop(0);
    if (Left() + Width() > largura) SetLeft(largura - Width());
    // The bottom keeps 30 pixels free.
    if (altura - Top() - Height() - 30 < 0) SetTop(altura - Height() - 30);
}
