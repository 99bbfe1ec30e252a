/*
 * Collects what a cancellation needs, namely the justification, the reason and, for goods shipped
 * with the reader, a physical reception or a destination order, and hands it to the opener.
 * FormShow counts the reader-shipped notes of the opener's list and decides between single fields
 * and a grid with one row per note. Transfers to a destination order happen at once, while the
 * dialog is open; closing without confirmation undoes them in FormCloseQuery. The dialog works on
 * the opener's own query, so its cursor, edits and filter are shared, and the filter must be
 * lifted before the opener goes on.
 */
#include "edoc/dialogs/U_eDocCancelamento.h"

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "edoc/manager/U_eDoc.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/GridCx.h"
#include "platform/ui/StdCtrls.h"

// Made before any other library object, so that the invoicing's registration when the library loads
// is not wiped by this one's construction.
std::function<std::unique_ptr<ITransferenciaExpedicao>(ui::Component* owner)> CriaTransferenciaExpedicao
    __attribute__((init_priority(101)));

namespace {

// Key code of F3, which opens the search beside the reception and destination fields.
constexpr int kF3 = 114;

// Only shows the message. The caller must stop by itself, with an abort or a return, where the
// warning is a refusal.
void Aviso(const QString& texto) {
    ui::MessageDlg(texto, ui::mtWarning, {ui::mbOK});
}

// The receptions a note's "Desistência da Venda" may name: normal receptions of the note, closed, with
// items, of a note whose order was shipped with the reader, of the note's company.
QString CondicaoRecepcao(double id_nota, double empresa) {
    // A bare condition that expects the reception table under the alias R; the search and the
    // check share it, so what one offers the other accepts. The numbers go through qint64 because
    // a double turned into text directly would lose digits: 12345678 would read 1.23457e+07.
    return QStringLiteral(
               "R.TIPO_RECEPCAO = 'N' AND R.DATA_ENCERRAMENTO IS NOT NULL AND R.CODIGO_EMPRESA = %2 AND "
               "R.SEQUENCIAL_NOTA_SAIDA IN (SELECT S.SEQUENCIAL_NOTA_SAIDA FROM VELDA_MAT.NOTA_SAIDA S WHERE "
               "S.ID_NOTA_FISCAL = %1 AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
               "S.SEQUENCIAL_PEDIDO AND I.MODO_EMBARQUE = 'L')) AND EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_RECEPCAO_PRODUTO "
               "IR WHERE IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)")
        .arg(QString::number(qint64(id_nota)), QString::number(qint64(empresa)));
}

// A box's text as a whole number; an empty box or a text that is none counts as 0.
int Inteiro(const QString& texto) {
    int v = 0;
    return rtl::TryStrToInt(texto.trimmed(), v) ? v : 0;
}

}  // namespace

// The data source starts without a dataset, since the list belongs to the opener and is attached
// in FormShow.
TF_eDocCancelamento::TF_eDocCancelamento(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_eDocCancelamento")), dtsDocumentosComLeitor(nullptr, "dtsDocumentosComLeitor") {
    SetCaption(QStringLiteral("Cancelamento"));
    SetClientWidth(560);
    SetClientHeight(470);
    B_Sair->SetCaption(QStringLiteral("&OK"));
    B_Sair->SetHint(QStringLiteral("Confirma os dados"));
    SpeedButton3 = new ui::SpeedButton(this, QStringLiteral("SpeedButton3"), B_Sair->Parent());
    SpeedButton3->SetCaption(QStringLiteral("&Sair"));
    SpeedButton3->SetHint(QStringLiteral("Fecha a tela"));
    SpeedButton3->SetBounds(B_Sair->Left() + B_Sair->Width() + 4, B_Sair->Top(), B_Sair->Width(), B_Sair->Height());

    auto painel = [this](const char* nome, int altura) {
        auto* p = new ui::Panel(this, QString::fromLatin1(nome), this);
        p->SetAlign(ui::alTop);
        p->SetHeight(altura);
        return p;
    };
    auto rotulo = [this](ui::Control* pai, const char* nome, const QString& texto) {
        auto* l = new ui::Label(this, QString::fromLatin1(nome), pai);
        l->SetCaption(texto);
        l->SetBounds(8, 8, 100, 13);
    };
    pnlJustificativa = painel("pnlJustificativa", 110);
    rotulo(pnlJustificativa, "lblJustificativa", QStringLiteral("Justificativa"));
    MemoJustificativaCancelamento = new ui::Memo(this, QStringLiteral("MemoJustificativaCancelamento"), pnlJustificativa);
    MemoJustificativaCancelamento->SetBounds(8, 24, 540, 80);
    pnlMotivoCancelamento = painel("pnlMotivoCancelamento", 32);
    rotulo(pnlMotivoCancelamento, "lblMotivo", QStringLiteral("Motivo"));
    rdbDesistenciaVenda = new ui::RadioButton(this, QStringLiteral("rdbDesistenciaVenda"), pnlMotivoCancelamento);
    rdbDesistenciaVenda->SetCaption(QStringLiteral("Desistência da Venda"));
    rdbDesistenciaVenda->SetBounds(110, 6, 170, 19);
    rdbNovoFaturamento = new ui::RadioButton(this, QStringLiteral("rdbNovoFaturamento"), pnlMotivoCancelamento);
    rdbNovoFaturamento->SetCaption(QStringLiteral("Novo Faturamento"));
    rdbNovoFaturamento->SetBounds(290, 6, 170, 19);
    // Set while the radio button has no click handler yet, so the default reason is chosen without
    // running rdbDesistenciaVendaClick on a half-built form.
    rdbDesistenciaVenda->SetChecked(true);
    pnlRecepcaoFisica = painel("pnlRecepcaoFisica", 32);
    rotulo(pnlRecepcaoFisica, "lblRecepcaoFisica", QStringLiteral("Recepção Física"));
    edtRecepcaoFisica = new ui::Edit(this, QStringLiteral("edtRecepcaoFisica"), pnlRecepcaoFisica);
    edtRecepcaoFisica->SetBounds(110, 4, 100, 21);
    spBtnPesquisaRecepFisica = new ui::SpeedButton(this, QStringLiteral("spBtnPesquisaRecepFisica"), pnlRecepcaoFisica);
    spBtnPesquisaRecepFisica->SetBounds(212, 4, 23, 21);
    pnlPedidoDestino = painel("pnlPedidoDestino", 32);
    rotulo(pnlPedidoDestino, "lblPedidoDestino", QStringLiteral("Pedido Destino"));
    edtPedidoDestino = new ui::Edit(this, QStringLiteral("edtPedidoDestino"), pnlPedidoDestino);
    edtPedidoDestino->SetBounds(110, 4, 100, 21);
    spBtnPesquisaPedidoDestino = new ui::SpeedButton(this, QStringLiteral("spBtnPesquisaPedidoDestino"), pnlPedidoDestino);
    spBtnPesquisaPedidoDestino->SetBounds(212, 4, 23, 21);
    btnTranferenciaExpedicao = new ui::Button(this, QStringLiteral("btnTranferenciaExpedicao"), pnlPedidoDestino);
    btnTranferenciaExpedicao->SetCaption(QStringLiteral("Transferir Expedição"));
    btnTranferenciaExpedicao->SetHint(QStringLiteral("Transferir Expedição do Pedido Origem para o Pedido Destino"));
    btnTranferenciaExpedicao->SetBounds(250, 2, 150, 25);
    pnlRealizouTransferencia = painel("pnlRealizouTransferencia", 28);
    ckbRealizaTransferencia = new ui::CheckBox(this, QStringLiteral("ckbRealizaTransferencia"), pnlRealizouTransferencia);
    ckbRealizaTransferencia->SetCaption(QStringLiteral("Realizou Transferência dos Produtos Expedidos"));
    ckbRealizaTransferencia->SetBounds(110, 4, 330, 19);
    // The user cannot tick it. Code sets it from the result of a transfer and clears it when the
    // transfer is undone or the destination dropped.
    ckbRealizaTransferencia->SetEnabled(false);
    pnlDocumentosItensLeitor = painel("pnlDocumentosItensLeitor", 180);
    GroupBoxDocumentos = new ui::GroupBox(this, QStringLiteral("GroupBoxDocumentos"), pnlDocumentosItensLeitor);
    GroupBoxDocumentos->SetCaption(QStringLiteral(" Documentos com Leitor "));
    GroupBoxDocumentos->SetAlign(ui::alClient);
    cxGrid2 = new ui::cxGrid(this, QStringLiteral("cxGrid2"), GroupBoxDocumentos);
    cxGrid2->SetAlign(ui::alClient);
    cxGrid2Level1NotasFat = new ui::GridTableView(this, QStringLiteral("cxGrid2Level1NotasFat"));
    cxGrid2Level1NotasFat->OptionsView.GroupByBox = false;
    cxGrid2Level1NotasFat->OptionsSelection.MultiSelect = true;
    struct Coluna {
        const char* campo;
        const char* titulo;
        bool edita;
        ui::GridColumnKind tipo;
        int largura;
    };
    // Only the reception and the destination can be typed in. The finished mark is shown as a
    // check box and written by the transfer code alone.
    for (const Coluna& c : {Coluna{"NUMERO_DOCUMENTO", "Documento", false, ui::GridColumnKind::Text, 90},
                            Coluna{"ID_RECEPCAO_PRODUTO", "Recepção Física", true, ui::GridColumnKind::ButtonEdit, 120},
                            Coluna{"SEQUENCIAL_PEDIDO_DESTINO", "Pedido Destino", true, ui::GridColumnKind::ButtonEdit, 120},
                            Coluna{"FINALIZADA_TRANFERENCIA_PEDIDO", "Transferência Expedição", false,
                                   ui::GridColumnKind::CheckBox, 150},
                            Coluna{"BOTAO_TRANFERENCIA_PEDIDO", "", false, ui::GridColumnKind::Button, 40}}) {
        ui::GridColumn* col = cxGrid2Level1NotasFat->CreateColumn(QStringLiteral("cxGrid2Level1NotasFat") +
                                                                  QString::fromLatin1(c.campo));
        col->DataBinding.FieldName = QString::fromLatin1(c.campo);
        col->Caption = QString::fromUtf8(c.titulo);
        col->Options.Editing = c.edita;
        col->Properties.Kind = c.tipo;
        col->Width = c.largura;
        if (c.tipo == ui::GridColumnKind::CheckBox) {
            // The same 1 and 0 that the transfer code writes to the field.
            col->Properties.ValueChecked = 1;
            col->Properties.ValueUnchecked = 0;
        }
    }
    cxGrid2Level1NotasFat->DataController.SetDataSource(&dtsDocumentosComLeitor);
    cxGrid2->Levels()->Add(QStringLiteral("cxGrid2Level1"))->SetGridView(cxGrid2Level1NotasFat);
    auto coluna = [this](const char* campo) {
        return cxGrid2Level1NotasFat->GetColumnByFieldName(QString::fromLatin1(campo));
    };
    coluna("ID_RECEPCAO_PRODUTO")->Properties.OnButtonClick = [this](ui::GridColumnCore*) {
        cxGrid2Level1NotasFatRecepcaoFisicaPropertiesButtonClick();
    };
    coluna("SEQUENCIAL_PEDIDO_DESTINO")->Properties.OnButtonClick = [this](ui::GridColumnCore*) {
        cxGrid2Level1NotasFatPedidoDestinoPropertiesButtonClick();
    };
    coluna("BOTAO_TRANFERENCIA_PEDIDO")->Properties.OnButtonClick = [this](ui::GridColumnCore*) {
        cxGrid2Level1NotasFatbotaoTranferenciaExpedicaoPropertiesButtonClick();
    };

    // The two handlers are crossed on purpose: the shell's exit button, captioned OK, confirms
    // through SpeedButton3Click, and the added "Sair" button leaves through B_SairClick. Swapping
    // them by name would turn leaving into confirming.
    B_Sair->OnClick = [this](ui::Component& s) { SpeedButton3Click(s); };
    SpeedButton3->OnClick = [this](ui::Component& s) { B_SairClick(s); };
    OnCloseQuery = [this](ui::Component& s, bool& pode) { FormCloseQuery(s, pode); };
    rdbDesistenciaVenda->OnClick = [this](ui::Component& s) { rdbDesistenciaVendaClick(s); };
    rdbNovoFaturamento->OnClick = [this](ui::Component& s) { rdbNovoFaturamentoClick(s); };
    edtRecepcaoFisica->OnExit = [this](ui::Component& s) { edtRecepcaoFisicaExit(s); };
    edtRecepcaoFisica->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { edtRecepcaoFisicaKeyDown(s, k, sh); };
    edtPedidoDestino->OnExit = [this](ui::Component& s) { edtPedidoDestinoExit(s); };
    edtPedidoDestino->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { edtPedidoDestinoKeyDown(s, k, sh); };
    spBtnPesquisaRecepFisica->OnClick = [this](ui::Component& s) { spBtnPesquisaRecepFisicaClick(s); };
    spBtnPesquisaPedidoDestino->OnClick = [this](ui::Component& s) { spBtnPesquisaPedidoDestinoClick(s); };
    btnTranferenciaExpedicao->OnClick = [this](ui::Component& s) { btnTranferenciaExpedicaoClick(s); };
    // Whenever the source reports a change, the current row's reception is checked, so in the grid
    // the check follows the row the user is on.
    dtsDocumentosComLeitor.OnDataChange = [this](data::DataSource& s, data::Field* f) { dtsDocumentosComLeitorDataChange(s, f); };
    cxGrid2Level1NotasFat->OnEditKeyDown = [this](ui::GridTableView&, ui::GridColumn* coluna, int& key,
                                                  ui::TShiftState shift) {
        cxGrid2Level1NotasFatEditKeyDown(coluna, key, shift);
    };
    Create();
}

// ---------------------------------------------------------------- opener

TF_eDoc* TF_eDocCancelamento::tela() const {
    // The owner is preferred; otherwise the global screen is used. That one may be null, which is
    // why the methods below test the result before using it.
    if (auto* t = qobject_cast<TF_eDoc*>(Owner())) return t;
    return F_eDoc;
}

data::Query* TF_eDocCancelamento::lista() {
    // The opener's query itself, not a copy. Moving, editing or filtering it here changes what the
    // opener sees.
    return tela() ? &tela()->Q_NFeSelecionada : nullptr;
}

data::Query* TF_eDocCancelamento::parametrosVendas() {
    return tela() ? &tela()->Q_ParametrosVenda : nullptr;
}

bool TF_eDocCancelamento::abaRomaneioVisivel() {
    return tela() && tela()->TabSheetRomaneio->TabVisible();
}

// Passes on the values that atualizaDadosCancelamento last computed, so that method has to run
// first. Without confirmation the print option goes out as 0.
void TF_eDocCancelamento::informaResultado(bool confirmado) {
    if (tela())
        tela()->dadosCancelamento(MemoJustificativaCancelamento->Text(), vMotivoCancelamento, confirmado ? imprime : 0,
                                  vRecepcaoFisica, vPedidoDestino, confirmado);
}

// A variant for openers other than the screen tela() looks for: the list, the sales parameters and
// the state of the tab are given by the caller, and the result goes back through a callback.
TF_eDocNFeCancelamento::TF_eDocNFeCancelamento(ui::Component* AOwner, data::Query* Q_NFeSelecionada,
                                               data::Query* Q_ParametrosVendas, bool pTabRomaneioVisible,
                                               std::function<void(ui::Component& sender)> pProcedure)
    : TF_eDocCancelamento(AOwner), vQ_NFeSelecionada(Q_NFeSelecionada), vQ_ParametrosVendas(Q_ParametrosVendas),
      vTabRomaneioVisible(pTabRomaneioVisible), vProcedure(std::move(pProcedure)) {}

// The results are stored before the callback runs, because the callback gets this dialog as its
// sender and reads them from there.
void TF_eDocNFeCancelamento::informaResultado(bool confirmado) {
    vReimprime = confirmado ? imprime : 0;
    vCancelar = confirmado;
    if (vProcedure) vProcedure(*this);
}

// ---------------------------------------------------------------- showing and the panels

double TF_eDocCancelamento::campoLista(const char* campo) {
    // A list that is missing, closed or empty and a field that does not exist all give 0. Callers
    // therefore treat 0 as "no value" and test for greater than 0 before they act on an order.
    data::Query* L = lista();
    if (!L || !L->Active() || L->IsEmpty()) return 0;
    data::Field* f = L->FindField(QString::fromLatin1(campo));
    return f ? f->AsFloat() : 0;
}

bool TF_eDocCancelamento::modoUnico() const {
    return !pnlDocumentosItensLeitor->Visible();
}

// Starts each showing afresh. The order matters: the counts feed configuraPaineis, its flags feed
// habilitaCamposMotivo, and the grid visibility set there feeds exibeControlesTransferencia.
void TF_eDocCancelamento::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    oldPedido = 0;
    newPedido = 0;
    edtRecepcaoFisica->Clear();
    edtPedidoDestino->Clear();
    ckbRealizaTransferencia->SetChecked(false);
    data::Query* L = lista();
    const bool aberta = L && L->Active();
    dtsDocumentosComLeitor.SetDataSet(L);
    if (aberta) {
        vExistePedidoItensLeitor = false;
        for (L->First(); !L->Eof(); L->Next())
            if (L->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsFloat() > 0) {
                vExistePedidoItensLeitor = true;
                break;
            }
        vQtdNfeSelecComLeitor = 0;
        // The opener's rows may still hold a reception or destination from an earlier use, so both
        // are cleared in each row. With three notes of 2, 0 and 5 reader items the count ends at
        // 2.
        for (L->First(); !L->Eof(); L->Next()) {
            L->Edit();
            L->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->Clear();
            L->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->Clear();
            L->Post();
            if (L->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsFloat() > 0) ++vQtdNfeSelecComLeitor;
        }
        L->First();
    }
    configuraPaineis();
    habilitaCamposMotivo();
    if (aberta) {
        // Filtering comes after the counting and the panels, which look at the whole list. From
        // here on the list shows only notes with reader items; when there is just one, it is the
        // only row left, and campoLista reads its note, order and company.
        L->SetFiltered(false);
        L->SetFilter(QStringLiteral("QTD_ITENS_LEITOR >= 1"));
        L->SetFiltered(true);
    }
    exibeControlesTransferencia();
}

// Derives the flags and the first panel layout from the company's parameters and the counts. The
// flags are reset first, so a company without a parameter row counts as requiring no reception and
// making none automatically.
void TF_eDocCancelamento::configuraPaineis() {
    vNotaFaturamento = false;
    vExigeRecepcaoFisicaDesistencia = false;
    vRecepcaoAutomatica = false;
    vVariosDocumentosComLeitor = false;
    ui::Panel* paineis[] = {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor};
    data::Query* L = lista();
    if (!L || !L->Active()) {
        // Without an open list there is nothing to ask about receptions or orders, and the
        // justification remains.
        for (ui::Panel* p : paineis) p->SetVisible(false);
        return;
    }
    {
        data::Query Q(&Data_Base());
        Q.SQL().Add(QStringLiteral("SELECT EXIGE_RECEPCAO_CANCELAMENTO, REALIZA_RECEPCAO_AUTO FROM VELDA_VEN.PARAMETROS "
                                   "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
        // The parameters are those of the company of the list's current row, which FormShow has
        // set to the first one.
        Q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(campoLista("CODIGO_EMPRESA"));
        Q.Open();
        if (!Q.IsEmpty()) {
            vExigeRecepcaoFisicaDesistencia = Q.FieldByName(QStringLiteral("EXIGE_RECEPCAO_CANCELAMENTO"))->AsInteger() == 1;
            vRecepcaoAutomatica = Q.FieldByName(QStringLiteral("REALIZA_RECEPCAO_AUTO"))->AsInteger() == 1;
        }
    }
    vNotaFaturamento = abaRomaneioVisivel();
    // One reader-shipped note is handled with single fields, several with the grid. If a reception
    // is required, a count of 1 shows the reception and destination panels and a count of 2 shows
    // the grid instead.
    const bool umaComLeitor = vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    const bool recepcao = vExigeRecepcaoFisicaDesistencia && umaComLeitor;
    pnlRecepcaoFisica->SetVisible(recepcao);
    pnlRecepcaoFisica->SetEnabled(recepcao);
    edtRecepcaoFisica->SetEnabled(recepcao);
    spBtnPesquisaRecepFisica->SetEnabled(recepcao);
    pnlPedidoDestino->SetVisible(umaComLeitor);
    pnlMotivoCancelamento->SetVisible(vExistePedidoItensLeitor);
    pnlDocumentosItensLeitor->SetVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor->Visible();
    // Without the visible tab all of this is hidden again, whatever the counts say, and
    // SpeedButton3Click then skips the checks on reason, reception and destination.
    if (!vNotaFaturamento)
        for (ui::Panel* p : paineis) p->SetVisible(false);
}

// Everything is disabled first and then only the fields of the chosen reason are enabled, so a
// field of the other reason cannot stay open after a change. Runs on showing and on each change of
// reason.
void TF_eDocCancelamento::habilitaCamposMotivo() {
    for (ui::Control* c : std::initializer_list<ui::Control*>{edtRecepcaoFisica, spBtnPesquisaRecepFisica, edtPedidoDestino,
                                                            spBtnPesquisaPedidoDestino})
        c->SetEnabled(false);
    if (!vNotaFaturamento || !vExistePedidoItensLeitor) return;
    const bool desistencia = rdbDesistenciaVenda->Checked();
    const bool novo = rdbNovoFaturamento->Checked();
    if (vQtdNfeSelecComLeitor == 1) {
        if (desistencia) {
            // A dropped reason takes its value along: the destination and its transfer mark are
            // cleared here, the reception in the other branch. By then rdbDesistenciaVendaClick
            // has already undone the transfer.
            if (!edtPedidoDestino->Text().isEmpty()) {
                edtPedidoDestino->Clear();
                ckbRealizaTransferencia->SetChecked(false);
            }
            // The panel is shown even where the company requires no reception; its field is then
            // visible but disabled.
            pnlRecepcaoFisica->SetVisible(true);
            edtRecepcaoFisica->SetEnabled(vExigeRecepcaoFisicaDesistencia);
            spBtnPesquisaRecepFisica->SetEnabled(vExigeRecepcaoFisicaDesistencia);
        } else if (novo) {
            if (!edtRecepcaoFisica->Text().isEmpty()) edtRecepcaoFisica->Clear();
            edtPedidoDestino->SetEnabled(true);
            spBtnPesquisaPedidoDestino->SetEnabled(true);
        }
        return;
    }
    // For several notes the grid is needed for "Novo Faturamento" in any case, since each note has
    // its own destination. For "Desistência da Venda" it appears only if receptions are required
    // or made automatically.
    pnlDocumentosItensLeitor->SetVisible(novo || (desistencia && (vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica)));
    ui::GridColumn* recepcao = cxGrid2Level1NotasFat->GetColumnByFieldName(QStringLiteral("ID_RECEPCAO_PRODUTO"));
    recepcao->Visible = desistencia;
    // With automatic receptions the number is not the user's to type, so the column is shown
    // read-only.
    recepcao->Options.Editing = !vRecepcaoAutomatica;
    cxGrid2Level1NotasFat->GetColumnByFieldName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->Visible = novo;
}

// A transfer is started in one place only: by the button beside the single destination field or by
// the button column of the grid. Has to run after habilitaCamposMotivo, because it reads the
// grid's visibility.
void TF_eDocCancelamento::exibeControlesTransferencia() {
    const bool grade = pnlDocumentosItensLeitor->Visible();
    const bool novo = rdbNovoFaturamento->Checked();
    btnTranferenciaExpedicao->SetVisible(!grade && novo);
    pnlRealizouTransferencia->SetVisible(!grade && novo);
    for (const char* campo : {"FINALIZADA_TRANFERENCIA_PEDIDO", "BOTAO_TRANFERENCIA_PEDIDO"})
        cxGrid2Level1NotasFat->GetColumnByFieldName(QString::fromLatin1(campo))->Visible = grade && novo;
    ajustaAltura();
}

void TF_eDocCancelamento::ajustaAltura() {
    // As tall as what it shows: a note shipped without the reader asks the justification alone.
    int altura = pnlJustificativa->Top();  // below the tool bar
    // Adds up the visible panels. With justification, reason, reception, destination and transfer
    // mark showing, that is 110 + 32 + 32 + 32 + 28 = 234, and 8 more are left below.
    for (ui::Panel* p : {pnlJustificativa, pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino,
                         pnlRealizouTransferencia, pnlDocumentosItensLeitor})
        if (p->Visible()) altura += p->Height();
    SetClientHeight(altura + 8);
}

// ---------------------------------------------------------------- reasons

void TF_eDocCancelamento::rdbDesistenciaVendaClick(ui::Component&) {
    // Boxes already moved to a destination order have no place under this reason and go back
    // first. If that fails, the reason is put back and the abort leaves the panels as they were.
    if (!desfazTransferencias()) {
        rdbNovoFaturamento->SetChecked(true);
        rtl::Abort();
    }
    habilitaCamposMotivo();
    exibeControlesTransferencia();
}

// Nothing has to be undone in this direction, because both transfer buttons work with a
// destination only while "Novo Faturamento" is chosen.
void TF_eDocCancelamento::rdbNovoFaturamentoClick(ui::Component&) {
    habilitaCamposMotivo();
    exibeControlesTransferencia();
}

// ---------------------------------------------------------------- reception

void TF_eDocCancelamento::edtRecepcaoFisicaKeyDown(ui::Control&, int& key, ui::TShiftState) {
    // The key follows the button's state, so F3 does nothing while the chosen reason has the field
    // disabled.
    if (key == kF3 && spBtnPesquisaRecepFisica->Enabled()) spBtnPesquisaRecepFisica->Click();
}

void TF_eDocCancelamento::edtRecepcaoFisicaExit(ui::Component&) {
    ValidarRecepcaoFisica();
}

// Offers only receptions that ValidarRecepcaoFisica will accept, highest number first. The result
// stays invalid or null when nothing is picked, and callers must test for that.
QVariant TF_eDocCancelamento::pesquisaRecepcao(int campoPadrao) {
    TF_PesquisaGlobal5 pesquisa(this);
    QVariant resultado;
    pesquisa.Open(QStringLiteral("SELECT R.ID_RECEPCAO_PRODUTO \"Nº Recepção Física\", R.DATA_RECEPCAO \"Data Recepção\" "
                                 "FROM VELDA_VEN.RECEPCAO_PRODUTO R WHERE ") +
                      CondicaoRecepcao(campoLista("ID_NOTA_FISCAL"), campoLista("CODIGO_EMPRESA")) +
                      QStringLiteral(" ORDER BY R.ID_RECEPCAO_PRODUTO DESC"),
                  1, resultado, QString(), pgWordSearch, 3, campoPadrao);
    return resultado;
}

void TF_eDocCancelamento::spBtnPesquisaRecepFisicaClick(ui::Component&) {
    if (edtRecepcaoFisica->CanFocus()) edtRecepcaoFisica->SetFocus();
    const QVariant r = pesquisaRecepcao(1);
    if (r.isValid() && !r.isNull()) {
        edtRecepcaoFisica->SetText(r.toString());
        // Called directly, so the picked number is checked at once instead of when the user leaves
        // the field.
        edtRecepcaoFisicaExit(*edtRecepcaoFisica);
    }
}

// Checks the number of the single field or, in the grid or with that field empty, the one of the
// current row. The query counts the reception only if it also meets the shared condition, so one
// of another note or company is refused like an unknown one.
void TF_eDocCancelamento::ValidarRecepcaoFisica() {
    const int numero = !vVariosDocumentosComLeitor && !edtRecepcaoFisica->Text().isEmpty()
                           ? rtl::StrToInt(edtRecepcaoFisica->Text())
                           : int(campoLista("ID_RECEPCAO_PRODUTO"));
    // No number is not an error here. Whether one is required is decided on confirmation.
    if (numero == 0) return;
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT COUNT(*) QTDE FROM VELDA_VEN.RECEPCAO_PRODUTO R WHERE R.ID_RECEPCAO_PRODUTO = "
                               ":ID_RECEPCAO_PRODUTO AND ") +
                CondicaoRecepcao(campoLista("ID_NOTA_FISCAL"), campoLista("CODIGO_EMPRESA")));
    Q.ParamByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetAsInteger(numero);
    Q.Open();
    if (Q.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) return;
    // In the grid the message names the document, as the user cannot otherwise tell which row was
    // refused.
    Aviso(vVariosDocumentosComLeitor
              ? QStringLiteral("Documento Nº ") + lista()->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString() +
                    QStringLiteral(", não será possível cancelar a Nota porque a Recepção Física informada não foi "
                                   "Encerrado! Por favor, verifique!")
              : QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por "
                               "favor, verifique!"));
    rtl::Abort();
}

void TF_eDocCancelamento::dtsDocumentosComLeitorDataChange(data::DataSource&, data::Field*) {
    // Receptions matter only for this reason; under "Novo Faturamento" the change events pass
    // without a query.
    if (rdbDesistenciaVenda->Checked()) ValidarRecepcaoFisica();
}

// ---------------------------------------------------------------- destination

void TF_eDocCancelamento::edtPedidoDestinoKeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == kF3 && spBtnPesquisaPedidoDestino->Enabled()) spBtnPesquisaPedidoDestino->Click();
}

// Lists approved orders of the note's company that have a romaneio and no boxes yet. A client may
// have several entity records; taking the lowest id joins a single one, so an order is not listed
// twice.
QVariant TF_eDocCancelamento::pesquisaPedidoDestino(int campoPadrao) {
    TF_PesquisaGlobal5 pesquisa(this);
    QVariant resultado;
    pesquisa.Open(QStringLiteral("SELECT P.SEQUENCIAL_PEDIDO \"Nº Pedido Destino\", P.CODIGO_CLIENTE \"Cliente\", "
                                 "E.NOME_FANTASIA \"Nome Fantasia\", P.DATA_EMISSAO \"Data Emissao\" FROM VELDA_VEN.PEDIDO P "
                                 "LEFT JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = (SELECT MIN(E2.ID_ENTIDADE) FROM "
                                 "VELDA_VEN.ENTIDADE E2 WHERE E2.CODIGO_CLIENTE = P.CODIGO_CLIENTE) WHERE P.SITUACAO = 'A' "
                                 "AND P.SEQUENCIAL_ROMANEIO IS NOT NULL AND P.CODIGO_EMPRESA = ") +
                      QString::number(qint64(campoLista("CODIGO_EMPRESA"))) +
                      QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM VELDA_VEN.ITEM_PEDIDO I JOIN VELDA_VEN.ITEM_PEDIDO_LOTE L ON "
                                     "L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = "
                                     "P.SEQUENCIAL_PEDIDO) ORDER BY P.SEQUENCIAL_PEDIDO DESC"),
                  1, resultado, QString(), pgWordSearch, 3, campoPadrao);
    return resultado;
}

void TF_eDocCancelamento::spBtnPesquisaPedidoDestinoClick(ui::Component&) {
    if (edtPedidoDestino->CanFocus()) edtPedidoDestino->SetFocus();
    const QVariant r = pesquisaPedidoDestino(2);
    if (r.isValid() && !r.isNull()) {
        edtPedidoDestino->SetText(r.toString());
        edtPedidoDestinoExit(*edtPedidoDestino);
    }
}

// Takes a new destination or goes back to the one kept. If 500 received the boxes and 620 is
// typed, the first check is skipped because of the transfer mark, ValidaPedido tests 620, the
// boxes return from 500, and then 620 gets the full check. If the undo fails, the field shows 500
// again.
void TF_eDocCancelamento::edtPedidoDestinoExit(ui::Component&) {
    ValidaPedidoDestino();
    newPedido = Inteiro(edtPedidoDestino->Text());
    // A refusal falls back to the destination kept before, so the undo below is not triggered by
    // an order that was not accepted.
    if (newPedido > 0 && !ValidaPedido(campoLista("SEQUENCIAL_PEDIDO"), newPedido, oldPedido)) newPedido = oldPedido;
    if (oldPedido > 0 && oldPedido != newPedido) {
        // Read before the undo, which clears the mark.
        const bool transferida = ckbRealizaTransferencia->Checked();
        if (!desfazTransferencias()) {
            edtPedidoDestino->SetText(QString::number(qint64(oldPedido)));
            newPedido = oldPedido;
        } else if (transferida) {
            // The boxes are back on the note's order: the new destination has had no transfer and is
            // checked as such.
            oldPedido = newPedido;
            ValidaPedidoDestino();
        }
    }
    // The box shows the destination kept.
    if (newPedido != Inteiro(edtPedidoDestino->Text()))
        edtPedidoDestino->SetText(newPedido > 0 ? QString::number(qint64(newPedido)) : QString());
    // What is remembered here is the destination the next change is compared with.
    oldPedido = newPedido;
}

// Gathers four figures about an order in one query. total is 0 unless the order is approved,
// belongs to the note's company and has a romaneio. If 620 shares its romaneio with 621, which has
// 3 boxes, and has none itself, expedidoPedido is 3 and expedidoPedidoAtual is 0.
TF_eDocCancelamento::Destino TF_eDocCancelamento::consultaDestino(double pedido) {
    data::Query Q(&Data_Base());
    const QString pedidos = QStringLiteral(
        "FROM VELDA_VEN.PEDIDO P JOIN VELDA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO WHERE "
        "P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SITUACAO = 'A' AND P.CODIGO_EMPRESA = :EMPRESA");
    const QString caixas = QStringLiteral(
        "SELECT COUNT(*) FROM VELDA_VEN.PEDIDO P2 JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P2.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO WHERE ");
    Q.SQL().Add(QStringLiteral("SELECT (SELECT COUNT(*) ") + pedidos + QStringLiteral(") TOTAL, (SELECT MAX(R.EXPEDIDO) ") +
                pedidos + QStringLiteral(") EXPEDIDO, (") + caixas +
                QStringLiteral("P2.SEQUENCIAL_PEDIDO <> :PEDIDO AND P2.SEQUENCIAL_ROMANEIO IN (SELECT P.SEQUENCIAL_ROMANEIO ") +
                pedidos + QStringLiteral(")) EXPEDIDO_PEDIDO, (") + caixas +
                QStringLiteral("P2.SEQUENCIAL_PEDIDO = :PEDIDO) EXPEDIDO_PEDIDO_ATUAL FROM DUAL"));
    Q.ParamByName(QStringLiteral("PEDIDO"))->SetAsFloat(pedido);
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(campoLista("CODIGO_EMPRESA"));
    Q.Open();
    Destino d;
    d.total = Q.FieldByName(QStringLiteral("TOTAL"))->AsInteger();
    d.expedido = Q.FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger();
    d.expedidoPedido = Q.FieldByName(QStringLiteral("EXPEDIDO_PEDIDO"))->AsInteger();
    d.expedidoPedidoAtual = Q.FieldByName(QStringLiteral("EXPEDIDO_PEDIDO_ATUAL"))->AsInteger();
    return d;
}

// Reports a refusal by returning false instead of aborting, so that edtPedidoDestinoExit can
// restore the earlier destination.
bool TF_eDocCancelamento::ValidaPedido(double vOrigem, double vDestino, double vOldDestino) {
    if (vOrigem == vDestino) {
        Aviso(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "));
        return false;
    }
    // An unchanged destination is exempt: the boxes found there may be the ones this dialog has
    // just moved.
    if (vDestino != vOldDestino && consultaDestino(vDestino).expedidoPedidoAtual > 0) {
        Aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, verifique!"));
        return false;
    }
    return true;
}

// Checks the destination of the single field or, in the grid or with that field empty, of the
// current row. A refusal aborts, so the code after a call runs only with an accepted destination,
// with none, or after a finished transfer.
void TF_eDocCancelamento::ValidaPedidoDestino() {
    data::Query* L = lista();
    const double numero = !vVariosDocumentosComLeitor && !edtPedidoDestino->Text().isEmpty()
                              ? rtl::StrToInt(edtPedidoDestino->Text())
                              : campoLista("SEQUENCIAL_PEDIDO_DESTINO");
    // After a finished transfer the destination holds the moved boxes and would be refused for
    // them, so the check is skipped. That makes the finished mark decisive: it must be cleared
    // whenever the boxes go back.
    const bool feita = rdbNovoFaturamento->Visible() && rdbNovoFaturamento->Checked() &&
                       ((pnlRealizouTransferencia->Visible() && ckbRealizaTransferencia->Checked()) ||
                        (pnlDocumentosItensLeitor->Visible() && L && L->Active() &&
                         campoLista("FINALIZADA_TRANFERENCIA_PEDIDO") > 0));
    if (numero == 0 || feita) return;
    const Destino d = consultaDestino(numero);
    if (d.total == 0) {
        Aviso(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui Romaneio ou "
                             "não está na situação de Aprovado! Por favor, verifique!"));
        rtl::Abort();
    }
    QString recusa;
    // A romaneio marked as shipped refuses the order only if boxes were really shipped, either for
    // other orders in it or for this one. In the example of 620 and 621, a mark of 1 refuses 620
    // because of the 3 boxes of 621.
    if (d.expedido == 1 && d.expedidoPedido > 0)
        recusa = QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por favor, "
                                "verifique!");
    else if (d.expedido == 1 && d.expedidoPedidoAtual > 0)
        recusa = QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, "
                                "verifique!");
    if (!recusa.isEmpty()) {
        Aviso(recusa);
        // The refused number is removed from where it was entered: the single field together with
        // its mark, or else the row.
        if (edtPedidoDestino->Visible() && edtPedidoDestino->CanFocus() && !edtPedidoDestino->Text().isEmpty()) {
            edtPedidoDestino->Clear();
            ckbRealizaTransferencia->SetChecked(false);
        } else if (L && !L->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->IsNull()) {
            L->Edit();
            L->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->Clear();
        }
        rtl::Abort();
    }
    // Boxes of grouped or substitute products, and of compositions, can only be moved item by item.
    data::Query grupo(&Data_Base());
    // One match is enough, as a product that belongs to a group or as one that is substituted in a
    // group.
    grupo.SQL().Add(QStringLiteral(
        "SELECT /*PRG #6174*/ I.SEQUENCIAL_PRODUTO FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = "
        ":SEQUENCIAL_PEDIDO AND (EXISTS (SELECT 1 FROM VELDA_VEN.GRUPO_PRODUTO G WHERE G.SEQUENCIAL_PRODUTO = "
        "I.SEQUENCIAL_PRODUTO) OR EXISTS (SELECT 1 FROM VELDA_VEN.GRUPO_PRODUTO G WHERE G.PRODUTO_SUBSTITUIDO = "
        "I.SEQUENCIAL_PRODUTO))"));
    grupo.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(numero);
    grupo.Open();
    if (!grupo.IsEmpty()) {
        Aviso(QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer "
                             "a transferência de produtos Expedidos manualmente! "));
        rtl::Abort();
    }
    data::Query composicao(&Data_Base());
    // A product without a value in ROMANEIO_COMPOSICAO counts as 0, so an empty column does not
    // block the order.
    composicao.SQL().Add(QStringLiteral(
        "SELECT /*PRG #6174*/ COUNT(*) QTDE FROM VELDA_VEN.PRODUTO P WHERE P.SEQUENCIAL_PRODUTO IN (SELECT "
        "I.SEQUENCIAL_PRODUTO FROM VELDA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO) AND "
        "(NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 OR VELDA_MAT.COMPOSICAO_VIRTUAL(P.CODIGO_MATERIAL) = 1)"));
    composicao.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(numero);
    composicao.Open();
    if (composicao.FieldByName(QStringLiteral("QTDE"))->AsInteger() > 0) {
        Aviso(QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será obrigado a fazer "
                             "a transferência de produtos Expedidos manualmente!"));
        rtl::Abort();
    }
}

// ---------------------------------------------------------------- transfers

bool TF_eDocCancelamento::transfere(double origem, double destino) {
    if (!CriaTransferenciaExpedicao) return false;
    std::unique_ptr<ITransferenciaExpedicao> t = CriaTransferenciaExpedicao(this);
    return t && t->SetarPedidoOrigemDestino(origem, destino);
}

// The counterpart of transfere with the opposite default: no screen means there is nothing to
// bring back, so the answer is true and the dialog can still be closed.
bool TF_eDocCancelamento::desfaz(double origem, double destino) {
    // Nothing was moved without the transfer screen.
    if (!CriaTransferenciaExpedicao) return true;
    std::unique_ptr<ITransferenciaExpedicao> t = CriaTransferenciaExpedicao(this);
    return !t || t->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
}

void TF_eDocCancelamento::btnTranferenciaExpedicaoClick(ui::Component&) {
    // Takes the destination from the field; it is 0 for the other reason, for an empty field or
    // for text that is no number, and the next test then ends the click.
    atualizaDadosCancelamento();
    data::Query* L = lista();
    if (vPedidoDestino < 1 || !L || !L->Active()) return;
    ckbRealizaTransferencia->SetChecked(transfere(campoLista("SEQUENCIAL_PEDIDO"), vPedidoDestino));
    // Remembered even if the transfer was left incomplete, as some boxes may have moved. A later
    // change of destination then brings them back first.
    oldPedido = vPedidoDestino;
    if (ckbRealizaTransferencia->Checked())
        ui::MessageDlg(QStringLiteral("Transferência Concluída"), ui::mtInformation, {ui::mbOK});
    else
        Aviso(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra serem "
                             "transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                             "Expedição\""));
}

// The undo of one row's transfer to `destino`, under the rules of leaving the dialog.
bool TF_eDocCancelamento::desfazLinha(double destino) {
    data::Query* L = lista();
    // True without doing anything where there is nothing to undo, and also after confirmation,
    // when the transfers must stand.
    if (!vNotaFaturamento || !L || !L->Active() || vConfirma) return true;
    if (!desfaz(campoLista("SEQUENCIAL_PEDIDO"), destino)) return false;
    transferidos.remove(qint64(campoLista("SEQUENCIAL_PEDIDO")));
    if (L->State() != data::dsEdit) L->Edit();
    L->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->SetAsInteger(0);
    return true;
}

// Brings back what was moved, for the single destination or for each row of the grid, and returns
// false if an undo fails. Callers then keep the dialog, the reason or the destination as it was.
// After confirmation it does nothing, so closing does not take back the transfers the cancellation
// relies on.
bool TF_eDocCancelamento::desfazTransferencias() {
    data::Query* L = lista();
    if (!vNotaFaturamento || !L || !L->Active() || vConfirma) return true;
    // The single destination field being usable is the test for single mode; the grid comes next.
    if (edtPedidoDestino->CanFocus()) {
        if (vPedidoDestino <= 0) return true;
        if (!desfaz(campoLista("SEQUENCIAL_PEDIDO"), vPedidoDestino)) return false;
        // Undone: nothing stands transferred any more.
        ckbRealizaTransferencia->SetChecked(false);
        // Cleared so that a further call, for example from the close query, does not undo the same
        // transfer twice.
        vPedidoDestino = 0;
        return true;
    }
    if (!pnlDocumentosItensLeitor->Visible()) return true;
    bool ok = true;
    // Stops at the first failure. Rows undone before it stay undone, each with its mark already
    // reset and posted.
    for (L->First(); !L->Eof() && ok; L->Next()) {
        // Boxes moved by this dialog come back from where they went, whatever the reason or the row's
        // destination shows now.
        const qint64 origem = qint64(campoLista("SEQUENCIAL_PEDIDO"));
        vPedidoDestino = int(transferidos.value(origem, 0));
        // With no recorded transfer the row's own destination is tried, but only under "Novo
        // Faturamento". A row with neither is passed over.
        if (vPedidoDestino <= 0)
            vPedidoDestino = rdbNovoFaturamento->Checked() ? int(campoLista("SEQUENCIAL_PEDIDO_DESTINO")) : 0;
        if (vPedidoDestino <= 0) continue;
        ok = desfaz(origem, vPedidoDestino);
        if (ok) {
            transferidos.remove(origem);
            L->Edit();
            L->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->SetAsInteger(0);
            L->Post();
        }
    }
    return ok;
}

void TF_eDocCancelamento::cxGrid2Level1NotasFatRecepcaoFisicaPropertiesButtonClick() {
    const QVariant r = pesquisaRecepcao(1);
    // The search was left without a choice: the row keeps its value and is not put into edit.
    if (!r.isValid() || r.isNull()) return;
    data::Query* L = lista();
    L->Edit();
    L->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->SetValue(r);
}

void TF_eDocCancelamento::cxGrid2Level1NotasFatPedidoDestinoPropertiesButtonClick() {
    // As with the reception, no choice leaves the row untouched.
    const QVariant r = pesquisaPedidoDestino(1);
    if (!r.isValid() || r.isNull()) return;
    data::Query* L = lista();
    if (L->State() != data::dsEdit) L->Edit();
    L->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->SetValue(r);
}

// Transfers the current row's boxes to the destination it shows. If order 400 was sent to 500 and
// the row now shows 620, the boxes return from 500, the record is dropped, and 400 goes to 620.
// Without a destination nothing moves and the row is marked as not finished.
void TF_eDocCancelamento::cxGrid2Level1NotasFatbotaoTranferenciaExpedicaoPropertiesButtonClick() {
    data::Query* L = lista();
    if (!L || !L->Active()) return;
    // Posted first, so that the destination read next is the row's current one.
    if (L->State() == data::dsEdit) L->Post();
    vPedidoDestino = rdbNovoFaturamento->Checked() ? int(campoLista("SEQUENCIAL_PEDIDO_DESTINO")) : 0;
    bool concluida = false;
    if (vPedidoDestino > 0) {
        const qint64 origem = qint64(campoLista("SEQUENCIAL_PEDIDO"));
        // Boxes this row sent to another destination come back first; if they cannot, the row keeps that
        // destination.
        const double anterior = transferidos.value(origem, 0);
        if (anterior > 0 && anterior != vPedidoDestino) {
            if (!desfaz(origem, anterior)) {
                L->Edit();
                L->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->SetAsFloat(anterior);
                L->Post();
                return;
            }
            transferidos.remove(origem);
        }
        concluida = transfere(origem, vPedidoDestino);
        // Recorded even if the transfer was incomplete, so that boxes which did move can be
        // brought back later. Whether it finished is kept separately, in the row's mark.
        transferidos.insert(origem, vPedidoDestino);
        if (concluida) ui::MessageDlg(QStringLiteral("Transferência Concluída"), ui::mtInformation, {ui::mbOK});
    }
    L->Edit();
    L->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->SetAsInteger(concluida ? 1 : 0);
    L->Post();
}

// Enter in the cell of the reason's column: a destination typed over one whose boxes were transferred
// undoes that transfer first (a failed undo puts the earlier destination back), then the destination is
// checked, and the focus moves one row down in the same column.
void TF_eDocCancelamento::cxGrid2Level1NotasFatEditKeyDown(ui::GridColumn* coluna, int& key, ui::TShiftState) {
    if (key != ui::VK_RETURN || !coluna) return;
    const QString campo = coluna->DataBinding.FieldName;
    const bool colunaMotivo =
        (rdbDesistenciaVenda->Checked() && campo == QLatin1String("ID_RECEPCAO_PRODUTO")) ||
        (rdbNovoFaturamento->Checked() && campo == QLatin1String("SEQUENCIAL_PEDIDO_DESTINO"));
    if (!colunaMotivo) return;
    // The key is used up here; otherwise the grid would handle Enter as well.
    key = 0;
    data::Query* L = lista();
    if (L && L->Active()) {
        data::Field* destino = L->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"));
        // Read before the typed text is posted, which overwrites it.
        const QVariant anterior = destino->Value();
        cxGrid2Level1NotasFat->DataController.PostEditingData();
        if (campo == QLatin1String("SEQUENCIAL_PEDIDO_DESTINO")) {
            // The destination the row's boxes went to, when they were moved; else the one it held.
            const qint64 origem = qint64(campoLista("SEQUENCIAL_PEDIDO"));
            const double antes = transferidos.contains(origem) ? transferidos.value(origem)
                                 : anterior.isNull()           ? 0
                                                               : anterior.toDouble();
            // If the row held 500 and its boxes went there, typing 620 undoes 500 first. That also
            // resets the finished mark, without which the check below would skip 620.
            if (antes > 0 && antes != campoLista("SEQUENCIAL_PEDIDO_DESTINO") && !desfazLinha(antes)) {
                if (L->State() != data::dsEdit) L->Edit();
                destino->SetAsFloat(antes);
            }
        }
        // A refused destination aborts here, so the focus stays on the row that needs correcting.
        ValidaPedidoDestino();
    }
    const int linha = cxGrid2Level1NotasFat->Controller.FocusedRowIndex();
    // On the last row the focus stays where it is.
    if (linha + 1 < cxGrid2Level1NotasFat->ViewData.RowCount())
        cxGrid2Level1NotasFat->Controller.SetFocusedRowIndex(linha + 1);
}

// ---------------------------------------------------------------- result

void TF_eDocCancelamento::atualizaDadosCancelamento() {
    const bool desistencia = rdbDesistenciaVenda->Checked();
    vMotivoCancelamento = desistencia ? QStringLiteral("D") : QStringLiteral("N");
    vRecepcaoFisica = desistencia ? Inteiro(edtRecepcaoFisica->Text()) : 0;
    vPedidoDestino = rdbNovoFaturamento->Checked() ? Inteiro(edtPedidoDestino->Text()) : 0;
}

// Counts characters as typed, so 15 pass and 14 are refused. The abort stops the confirmation and
// leaves the dialog open.
void TF_eDocCancelamento::validaJustificativa(const QString& justificativa) {
    if (justificativa.size() >= 15) return;
    ui::MessageDlg(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"), ui::mtError, {ui::mbOK});
    rtl::Abort();
}

// Tells whether the goods have gone where the fields say. The single case relies on the check box,
// the grid on each row, and "Desistência da Venda" needs no transfer and passes.
bool TF_eDocCancelamento::validaTransferenciaConcluida() {
    bool concluida = true;
    try {
        data::Query* L = lista();
        if (pnlRealizouTransferencia->Visible() && vNotaFaturamento) {
            concluida = ckbRealizaTransferencia->Checked();
        } else if (rdbNovoFaturamento->Checked() && pnlDocumentosItensLeitor->Visible() && L && L->Active()) {
            // A row counts when its boxes went to the destination it shows now.
            for (L->First(); !L->Eof() && concluida; L->Next())
                concluida = L->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->AsInteger() == 1 &&
                            transferidos.value(qint64(campoLista("SEQUENCIAL_PEDIDO")), 0) ==
                                campoLista("SEQUENCIAL_PEDIDO_DESTINO");
        }
    } catch (const std::exception&) {
        // An error while reading the rows counts as not finished, which stops the confirmation
        // instead of letting it through.
        concluida = false;
    }
    if (!concluida)
        Aviso(QStringLiteral("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                             "serem transferidos para o Pedido de Destino! Por favor, clique novamente em \"Transferência "
                             "Expedição."));
    return concluida;
}

void TF_eDocCancelamento::Sair1Click(ui::Component&) {
    // The shell's Esc clicks its exit button, which this dialog made OK: Esc would confirm a cancellation
    // the authority cannot take back. It leaves, as "Sair" does.
    SpeedButton3->Click();
}

// Confirms the cancellation. All checks come before the first lasting step; a failed one aborts or
// returns with the dialog open, the filter in place and the transfers still undoable.
void TF_eDocCancelamento::SpeedButton3Click(ui::Component&) {
    // The box the user is still in is checked first, as leaving it would: a reception or destination typed
    // just before OK never goes unchecked, nor a transfer made to an earlier destination.
    if (ActiveControl() == edtRecepcaoFisica || ActiveControl() == edtPedidoDestino) SetActiveControl(nullptr);
    validaJustificativa(MemoJustificativaCancelamento->Text());
    data::Query* L = lista();
    if (vNotaFaturamento) {
        const bool desistencia = rdbDesistenciaVenda->Checked();
        const bool novo = rdbNovoFaturamento->Checked();
        if (!desistencia && !novo) {
            Aviso(QStringLiteral("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"));
            rtl::Abort();
        }
        if (pnlDocumentosItensLeitor->Visible() && L && L->Active()) {
            // A value still being edited is posted first, since moving through the rows below has
            // to see it.
            if (L->State() == data::dsEdit) L->Post();
            for (L->First(); !L->Eof(); L->Next()) {
                const QString documento = L->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
                if (desistencia && vExigeRecepcaoFisicaDesistencia &&
                    L->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->IsNull()) {
                    Aviso(QStringLiteral("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                         "Física encerrada para Documento Nº ") +
                          documento + QStringLiteral(",\r e a mesma se encontra sem preenchimento! Por favor, verifique!"));
                    // Returning from inside the loop leaves the list on the incomplete document,
                    // the one the message names.
                    return;
                }
                if (novo && L->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->IsNull()) {
                    Aviso(QStringLiteral("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um Pedido de "
                                         "Destino para Documento Nº ") +
                          documento + QStringLiteral(",\r e o mesmo se encontra sem preenchimento! Por favor, verifique!"));
                    return;
                }
            }
        } else if (desistencia) {
            // The reception is demanded only when reader-shipped goods exist and the company
            // requires it; otherwise the reason alone is enough.
            if (vExistePedidoItensLeitor && vExigeRecepcaoFisicaDesistencia && edtRecepcaoFisica->Text().isEmpty()) {
                Aviso(QStringLiteral("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                     "Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"));
                if (edtRecepcaoFisica->CanFocus()) edtRecepcaoFisica->SetFocus();
                rtl::Abort();
            }
        } else if (edtPedidoDestino->Text().isEmpty()) {
            Aviso(QStringLiteral("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de Destino e "
                                 "o mesmo se encontra sem preenchimento! Por favor, verifique!"));
            if (edtPedidoDestino->CanFocus()) edtPedidoDestino->SetFocus();
            rtl::Abort();
        }
        // Comes after the checks for empty fields, so the user is asked for a destination before
        // being told that the transfer is missing.
        if (!validaTransferenciaConcluida()) return;
    }
    // Lifted before the result is handed over, so that the opener works on all selected notes and
    // not just on the reader-shipped ones.
    if (L) L->SetFiltered(false);
    // Asked per document in the grid (as "Novo Faturamento" always is for several notes): the opener takes
    // each note's own reception and destination.
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor->Visible();
    data::Query* P = parametrosVendas();
    // Companies with UTILIZA_NFE set to 1 get no print option, whatever was set before.
    if (P && P->Active() && !P->IsEmpty() && P->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() == 1) imprime = 0;
    // The values are computed just before they are handed over, because informaResultado only
    // passes on what is stored.
    atualizaDadosCancelamento();
    informaResultado(true);
    // Set after the opener has taken the result and before closing. If the opener raises an error,
    // leaving the dialog still undoes the transfers; once this is set, the close query lets them
    // stand.
    vConfirma = true;
    // Shown modally, the opener also reads the confirmation from the result; leaving ends with mrCancel.
    if (Modal())
        SetModalResult(ui::mrOk);
    else
        Close();
}

// Leaves without cancelling: the opener is told so first, and Close then leads to FormCloseQuery,
// which brings the boxes back or keeps the dialog open if it cannot.
void TF_eDocCancelamento::B_SairClick(ui::Component&) {
    atualizaDadosCancelamento();
    informaResultado(false);
    if (data::Query* L = lista()) L->SetFiltered(false);
    Close();
}

void TF_eDocCancelamento::FormCloseQuery(ui::Component&, bool& canClose) {
    // A failed undo keeps the dialog open, so boxes are not left on the destination order
    // unnoticed. After confirmation the answer is true at once.
    canClose = desfazTransferencias();
    // Closed by its frame too, the opener's list must not stay limited to the reader-shipped notes: its
    // next operation would skip the others.
    if (canClose)
        if (data::Query* L = lista()) L->SetFiltered(false);
}
