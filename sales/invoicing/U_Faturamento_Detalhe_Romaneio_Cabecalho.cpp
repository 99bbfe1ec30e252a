// The loading list's transport header on "Dados Gerais": carrier, modality, CT-e order, sector,
// vehicle and crew, plates with their masks, seals, hooks and pallets, container; each code field with
// its lookup (button or F3) and its exit.

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "sales/invoicing/U_ControlePallet.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

using faturamento::Numero;
using faturamento::Recusa;
using faturamento::Texto;

namespace {

constexpr int kF3 = 114;

// A refusal of a field's exit: the message, the focus back on the field, the silent abort.
[[noreturn]] void RecusaCampo(ui::Control& campo, const QString& texto, ui::TMsgDlgType tipo) {
    // The order matters: the message is closed before the focus returns, and the abort comes last
    // because it leaves the function. Callers count on it never returning and go on to read their
    // query without an else. CanFocus guards against a field that is hidden or disabled at that
    // moment.
    ui::MessageDlg(texto, tipo, ui::MsgDlgButtons{ui::mbOK});
    if (campo.CanFocus()) campo.SetFocus();
    rtl::Abort();
}

}  // namespace

// Creates the controls and then connects their events. The panels used as parents and the lookup
// data sources, such as DS_ModalidadePadrao and DS_UF, must exist before it runs.
void TF_Faturamento_Detalhe_Romaneio::CriaCabecalho() {
    // Null when the main invoicing screen is absent; the controls are then created unbound.
    data::DataSource* ds = F_Faturamento ? F_Faturamento->DS_Romaneio : nullptr;
    auto rotulo = [this](const QString& nome, const QString& texto, ui::Control* pai, int x, int y) {
        auto* l = new ui::Label(this, nome, pai);
        // Set before SetBounds, because the width read there is the one the label has with this
        // caption.
        l->SetCaption(texto);
        // As wide as its caption and clear of the edit under it.
        l->SetBounds(x, y, l->Width(), 13);
        return l;
    };
    auto edit = [this, ds](const QString& nome, const QString& campo, ui::Control* pai, int x, int y, int w) {
        auto* e = new ui::DBEdit(this, nome, pai);
        e->SetBounds(x, y, w, 21);
        if (ds) e->Bind(ds, campo);
        return e;
    };
    // An edit for a description that the exits fill in: read-only, grey and skipped by Tab, so the
    // user moves from code to code.
    auto nome = [&edit](const QString& n, const QString& campo, ui::Control* pai, int x, int y, int w) {
        ui::DBEdit* e = edit(n, campo, pai, x, y, w);
        e->SetReadOnly(true);
        e->SetTabStop(false);
        e->SetColor(ui::clBtnFace);
        return e;
    };
    auto botao = [this](const QString& n, ui::Control* pai, int x, int y) {
        auto* b = new ui::SpeedButton(this, n, pai);
        b->SetCaption(QStringLiteral("..."));
        b->SetBounds(x, y, 22, 21);
        return b;
    };

    rotulo(QStringLiteral("lblRomaneio"), QStringLiteral("Romaneio"), PanelNumeroRomaneio, 6, 4);
    DBEditRomaneio = nome(QStringLiteral("DBEditRomaneio"), QStringLiteral("SEQUENCIAL_ROMANEIO"), PanelNumeroRomaneio, 6,
                          20, 100);

    // Panel1: carrier, modality, CT-e order, sector, vehicle, crew, weighing, seal, certificate, plates.
    rotulo(QStringLiteral("lblTransportadora"), QStringLiteral("Transportadora"), Panel1, 6, 4);
    DBEdit2 = edit(QStringLiteral("DBEdit2"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), Panel1, 6, 20, 70);
    b_transportadora = botao(QStringLiteral("b_transportadora"), Panel1, 78, 20);
    DBEditRazaoSocial = nome(QStringLiteral("DBEditRazaoSocial"), QStringLiteral("RAZAO_SOCIAL"), Panel1, 102, 20, 250);
    rotulo(QStringLiteral("lblModalidadeFrete"), QStringLiteral("Modalidade Frete"), Panel1, 360, 4);
    dblkModalidadeFrete = new ui::DBLookupComboBox(this, QStringLiteral("dblkModalidadeFrete"), Panel1);
    dblkModalidadeFrete->SetBounds(360, 20, 330, 21);
    dblkModalidadeFrete->SetListSource(DS_ModalidadePadrao);
    dblkModalidadeFrete->SetKeyField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblkModalidadeFrete->SetListField(QStringLiteral("DESC_MODALIDADE"));
    if (ds) dblkModalidadeFrete->Bind(ds, QStringLiteral("CODIGO_MODALIDADE_FRETE"));

    lblTipoOperacao = rotulo(QStringLiteral("lblTipoOperacao"), QStringLiteral("Tipo Operação"), Panel1, 6, 46);
    cmbTipoOperacaoTransportadora = new ui::DBLookupComboBox(this, QStringLiteral("cmbTipoOperacaoTransportadora"), Panel1);
    cmbTipoOperacaoTransportadora->SetBounds(6, 62, 250, 21);
    cmbTipoOperacaoTransportadora->SetListSource(DS_TipoOperacaoTransportadora);
    cmbTipoOperacaoTransportadora->SetKeyField(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"));
    cmbTipoOperacaoTransportadora->SetListField(QStringLiteral("DESCRICAO"));
    if (ds) cmbTipoOperacaoTransportadora->Bind(ds, QStringLiteral("ID_TIPO_OPERACAO_TRANSP"));
    lblCarregamento = rotulo(QStringLiteral("lblCarregamento"), QStringLiteral("Carregamento"), Panel1, 262, 46);
    DBEditCarregamento = edit(QStringLiteral("DBEditCarregamento"), QStringLiteral("CARREGAMENTO"), Panel1, 262, 62, 90);
    // Label, edit and button are kept in members because ExibePedidoCTe shows or hides the three
    // together, depending on the carrier.
    lblPedidoCTe = rotulo(QStringLiteral("lblPedidoCTe"), QStringLiteral("Pedido CT-e"), Panel1, 360, 46);
    edtPedidoCTe = edit(QStringLiteral("edtPedidoCTe"), QStringLiteral("ID_CTE_PEDIDO"), Panel1, 360, 62, 90);
    btnPesquisaPedidoCTe = botao(QStringLiteral("btnPesquisaPedidoCTe"), Panel1, 452, 62);

    // The delivery sector has its own panel: only an automatic freight goes by it.
    pnlSetorEntrega = new ui::Panel(this, QStringLiteral("pnlSetorEntrega"), Panel1);
    // Positions inside are relative to this panel: its top at 86 plus the edit's 18 gives 104, the
    // row of the vehicle field placed directly on Panel1. Moving the panel means checking that
    // alignment.
    pnlSetorEntrega->SetBounds(0, 86, 356, 42);
    pnlSetorEntrega->SetCaption(QString());
    pnlSetorEntrega->SetBevelOuter(ui::bvNone);
    rotulo(QStringLiteral("lblSetorEntrega"), QStringLiteral("Setor Entrega"), pnlSetorEntrega, 6, 2);
    DBEdit15 = edit(QStringLiteral("DBEdit15"), QStringLiteral("CODIGO_SETOR_ENTREGA"), pnlSetorEntrega, 6, 18, 70);
    b_setor_entrega = botao(QStringLiteral("b_setor_entrega"), pnlSetorEntrega, 78, 18);
    DBEditDescricaoSetor = nome(QStringLiteral("DBEditDescricaoSetor"), QStringLiteral("DESCRICAO_SETOR_ENTREGA"),
                                pnlSetorEntrega, 102, 18, 250);
    rotulo(QStringLiteral("lblVeiculo"), QStringLiteral("Veículo"), Panel1, 360, 88);
    DBEdit7 = edit(QStringLiteral("DBEdit7"), QStringLiteral("CODIGO_VEICULO"), Panel1, 360, 104, 70);
    b_veiculo = botao(QStringLiteral("b_veiculo"), Panel1, 432, 104);
    DBEditVeiculoDescricao =
        nome(QStringLiteral("DBEditVeiculoDescricao"), QStringLiteral("VEICULO_DESCRICAO"), Panel1, 456, 104, 234);

    rotulo(QStringLiteral("lblMotorista"), QStringLiteral("Motorista"), Panel1, 6, 130);
    DBEdit8 = edit(QStringLiteral("DBEdit8"), QStringLiteral("CODIGO_MOTORISTA"), Panel1, 6, 146, 70);
    b_motorista = botao(QStringLiteral("b_motorista"), Panel1, 78, 146);
    DBEditMotoristaNome = nome(QStringLiteral("DBEditMotoristaNome"), QStringLiteral("MOTORISTA_NOME"), Panel1, 102, 146, 250);
    rotulo(QStringLiteral("lblEntregador"), QStringLiteral("Entregador 1"), Panel1, 360, 130);
    DBEdit9 = edit(QStringLiteral("DBEdit9"), QStringLiteral("CODIGO_ENTREGADOR"), Panel1, 360, 146, 70);
    b_entregador = botao(QStringLiteral("b_entregador"), Panel1, 432, 146);
    DBEditEntregadorNome =
        nome(QStringLiteral("DBEditEntregadorNome"), QStringLiteral("ENTREGADOR_NOME"), Panel1, 456, 146, 234);
    rotulo(QStringLiteral("lblEntregador2"), QStringLiteral("Entregador 2"), Panel1, 6, 172);
    DBE_Entregador2 = edit(QStringLiteral("DBE_Entregador2"), QStringLiteral("CODIGO_ENTREGADOR2"), Panel1, 6, 188, 70);
    b_entregador2 = botao(QStringLiteral("b_entregador2"), Panel1, 78, 188);
    DBEditEntregadorNome2 =
        nome(QStringLiteral("DBEditEntregadorNome2"), QStringLiteral("ENTREGADOR_NOME2"), Panel1, 102, 188, 250);
    rotulo(QStringLiteral("lblPesagem"), QStringLiteral("Pesagem"), Panel1, 360, 172);
    DBEdit13 = edit(QStringLiteral("DBEdit13"), QStringLiteral("ID_PESAGEM"), Panel1, 360, 188, 70);
    btn_pesagem = botao(QStringLiteral("btn_pesagem"), Panel1, 432, 188);
    rotulo(QStringLiteral("lblLacre"), QStringLiteral("Lacre"), Panel1, 460, 172);
    DBEdit6 = edit(QStringLiteral("DBEdit6"), QStringLiteral("NUMERO_LACRE"), Panel1, 460, 188, 110);
    rotulo(QStringLiteral("lblHorarioLacre"), QStringLiteral("Horário Lacre"), Panel1, 576, 172);
    // The seal time in hours and minutes.
    DBEditHorarioLacre = new ui::cxDBTimeEdit(this, QStringLiteral("DBEditHorarioLacre"), Panel1);
    DBEditHorarioLacre->SetBounds(576, 188, 60, 21);
    if (ds) DBEditHorarioLacre->Bind(ds, QStringLiteral("HORARIO_LACRE"));
    rotulo(QStringLiteral("lblNumeroCertificado"), QStringLiteral("Número Certificado"), Panel1, 6, 214);
    DBEdit3 = edit(QStringLiteral("DBEdit3"), QStringLiteral("NUMERO_CERTIFICADO"), Panel1, 6, 228, 110);
    lblSeloFiscal = rotulo(QStringLiteral("lblSeloFiscal"), QStringLiteral("Selo Fiscal"), Panel1, 122, 214);
    DBEdit16 = edit(QStringLiteral("DBEdit16"), QStringLiteral("SELO_FISCAL_NUMERO"), Panel1, 122, 228, 90);
    DBEdit19 = edit(QStringLiteral("DBEdit19"), QStringLiteral("SELO_FISCAL_DIGITO"), Panel1, 214, 228, 24);
    lblSerie = rotulo(QStringLiteral("lblSerie"), QStringLiteral("Série"), Panel1, 242, 214);
    DBEdit20 = edit(QStringLiteral("DBEdit20"), QStringLiteral("SELO_FISCAL_SERIE"), Panel1, 242, 228, 40);

    // Plates.
    pnlPlacaVeiculo = new ui::Panel(this, QStringLiteral("pnlPlacaVeiculo"), pnlDadosEsquerda);
    pnlPlacaVeiculo->SetAlign(ui::alClient);
    pnlPlacaVeiculo->SetCaption(QString());
    pnlPlacaVeiculo->SetBevelOuter(ui::bvNone);
    rotulo(QStringLiteral("lblPlaca"), QStringLiteral("Placa Veículo / UF"), pnlPlacaVeiculo, 4, 2);
    DBEdit1 = edit(QStringLiteral("DBEdit1"), QStringLiteral("PLACA_VEICULO"), pnlPlacaVeiculo, 4, 18, 96);
    // Plates are typed in capitals, here and in both trailer fields below. The mask set by
    // AplicaMascaraPlaca goes to PLACA_VEICULO alone.
    DBEdit1->SetCharCase(ui::ecUpperCase);
    cmbUF = new ui::DBLookupComboBox(this, QStringLiteral("cmbUF"), pnlPlacaVeiculo);
    cmbUF->SetBounds(104, 18, 56, 21);
    cmbUF->SetListSource(DS_UF);
    cmbUF->SetKeyField(QStringLiteral("UF"));
    cmbUF->SetListField(QStringLiteral("UF"));
    if (ds) cmbUF->Bind(ds, QStringLiteral("UF_PLACA"));
    rotulo(QStringLiteral("lblCarreta1"), QStringLiteral("Placa 1a. Carreta"), pnlPlacaVeiculo, 4, 42);
    DBEdit17 = edit(QStringLiteral("DBEdit17"), QStringLiteral("PLACA_CARRETA"), pnlPlacaVeiculo, 4, 58, 96);
    DBEdit17->SetCharCase(ui::ecUpperCase);
    rotulo(QStringLiteral("lblCarreta2"), QStringLiteral("Placa 2a. Carreta"), pnlPlacaVeiculo, 4, 80);
    DBEdit18 = edit(QStringLiteral("DBEdit18"), QStringLiteral("PLACA_CARRETA2"), pnlPlacaVeiculo, 4, 96, 96);
    DBEdit18->SetCharCase(ui::ecUpperCase);
    // This is the tax seal's series, created above on Panel1, not a plate.
    DBEdit20->SetCharCase(ui::ecUpperCase);

    // Panel2: hooks, pallets, weights import.
    rotulo(QStringLiteral("lblGanchos"), QStringLiteral("Qtde. Ganchos"), Panel2, 6, 8);
    DBEdit4 = edit(QStringLiteral("DBEdit4"), QStringLiteral("QUANTIDADE_GANCHO"), Panel2, 90, 6, 60);
    rotulo(QStringLiteral("lblPallet"), QStringLiteral("Qtde. Pallet"), Panel2, 160, 8);
    DBEdit5 = edit(QStringLiteral("DBEdit5"), QStringLiteral("QUANTIDADE_PALLET"), Panel2, 236, 6, 60);
    CheckBox1 = new ui::CheckBox(this, QStringLiteral("CheckBox1"), Panel2);
    CheckBox1->SetCaption(QStringLiteral("Importar Pesos"));
    CheckBox1->SetBounds(310, 8, 120, 17);
    lblStatus = new ui::Label(this, QStringLiteral("lblStatus"), Panel2);
    lblStatus->SetCaption(QString());
    lblStatus->SetBounds(440, 8, 250, 15);

    // Panel5: container and seals of export loads.
    rotulo(QStringLiteral("lblContainer"), QStringLiteral("Número Container"), Panel5, 6, 0);
    DBEdit11 = edit(QStringLiteral("DBEdit11"), QStringLiteral("NUMERO_CONTAINER"), Panel5, 6, 13, 120);
    rotulo(QStringLiteral("lblLacreAgencia"), QStringLiteral("Lacre Agência"), Panel5, 134, 0);
    DBEdit12 = edit(QStringLiteral("DBEdit12"), QStringLiteral("NUMERO_LACRE_AGENCIA"), Panel5, 134, 13, 120);
    rotulo(QStringLiteral("lblLacreNavio"), QStringLiteral("Lacre Navio"), Panel5, 262, 0);
    dbEdtLacreNavio = edit(QStringLiteral("dbEdtLacreNavio"), QStringLiteral("LACRE_NAVIO"), Panel5, 262, 13, 120);
    rotulo(QStringLiteral("lblLacreInspecao"), QStringLiteral("Lacre Inspeção"), Panel5, 390, 0);
    dbEdtLacreInsp = edit(QStringLiteral("dbEdtLacreInsp"), QStringLiteral("LACRE_INSPECAO"), Panel5, 390, 13, 120);

    // The handlers hold a bare this, which is sound because the controls are created with this
    // screen as their owner. Most of these exits are also called directly by the lookups, so they
    // must not rely on the field having just lost the focus.
    DBEdit2->OnExit = [this](ui::Component& s) { DBEdit2Exit(s); };
    edtPedidoCTe->OnExit = [this](ui::Component& s) { edtPedidoCTeExit(s); };
    DBEdit15->OnExit = [this](ui::Component& s) { DBEdit15Exit(s); };
    DBEdit7->OnExit = [this](ui::Component& s) { DBEdit7Exit(s); };
    DBEdit8->OnExit = [this](ui::Component& s) { DBEdit8Exit(s); };
    DBEdit9->OnExit = [this](ui::Component& s) { DBEdit9Exit(s); };
    DBE_Entregador2->OnExit = [this](ui::Component& s) { DBE_Entregador2Exit(s); };
    DBEdit13->OnExit = [this](ui::Component& s) { DBEdit13Exit(s); };
    cmbUF->OnExit = [this](ui::Component& s) { cmbUFExit(s); };
    DBEdit5->OnKeyPress = [this](ui::Control& s, QChar& k) { DBEdit5KeyPress(s, k); };
    CheckBox1->OnClick = [this](ui::Component& s) { CheckBox1Click(s); };
    b_transportadora->OnClick = [this](ui::Component& s) { b_transportadoraClick(s); };
    btnPesquisaPedidoCTe->OnClick = [this](ui::Component& s) { btnPesquisaPedidoCTeClick(s); };
    b_setor_entrega->OnClick = [this](ui::Component& s) { b_setor_entregaClick(s); };
    b_veiculo->OnClick = [this](ui::Component& s) { b_veiculoClick(s); };
    b_motorista->OnClick = [this](ui::Component& s) { b_motoristaClick(s); };
    b_entregador->OnClick = [this](ui::Component& s) { b_entregadorClick(s); };
    b_entregador2->OnClick = [this](ui::Component& s) { b_entregador2Click(s); };
    btn_pesagem->OnClick = [this](ui::Component& s) { btn_pesagemClick(s); };
    // F3 in a code field clicks its lookup button.
    const std::pair<ui::DBEdit*, ui::SpeedButton*> pesquisas[] = {
        {DBEdit2, b_transportadora}, {edtPedidoCTe, btnPesquisaPedidoCTe}, {DBEdit15, b_setor_entrega},
        {DBEdit7, b_veiculo},        {DBEdit8, b_motorista},               {DBEdit9, b_entregador},
        {DBE_Entregador2, b_entregador2}, {DBEdit13, btn_pesagem}};
    // Each handler needs its own copy of the button pointer: the pair belongs to a local array
    // that is gone when the key is pressed, so a reference to it would dangle. Click() then takes
    // the same path as the mouse.
    for (const auto& [campo, botaoPesquisa] : pesquisas) {
        ui::SpeedButton* b = botaoPesquisa;
        campo->OnKeyDown = [b](ui::Control&, int& key, ui::TShiftState) {
            if (key == kF3) b->Click();
        };
    }
}

// ---- Plates ----------------------------------------------------------------------------------------

QString TF_Faturamento_Detalhe_Romaneio::MascaraPlaca(const QString& uf) {
    // Chooses the mask in SQL. The 27 Brazilian state codes give 'lll 9a99', with a space after
    // the letters; any other value gives 'lll9a99'. "SP" takes the first form. An empty state
    // takes the second, because a NULL compared with the list is not true. DUAL gives exactly one
    // row, so the result needs no test for empty.
    data::Query q(&Data_Base(), QStringLiteral("Q_MascaraPlaca"));
    q.SQL().SetText(QStringLiteral(
        "SELECT CASE WHEN :UF IN ('AC', 'AL', 'AP', 'AM', 'BA', 'CE', 'DF', 'ES', 'GO', 'MA', 'MT', 'MS', 'MG', 'PA', "
        "'PB', 'PR', 'PE', 'PI', 'RJ', 'RN', 'RS', 'RO', 'RR', 'SC', 'SP', 'SE', 'TO') THEN 'lll 9a99' "
        "ELSE 'lll9a99' END MASCARA FROM DUAL"));
    q.ParamByName(QStringLiteral("UF"))->SetAsString(uf);
    q.Open();
    return q.FieldByName(QStringLiteral("MASCARA"))->AsString();
}

void TF_Faturamento_Detalhe_Romaneio::AplicaMascaraPlaca() {
    // Lists of export orders keep the plate field without a mask from here.
    if (v_pedido_exportacao) return;
    // The mask goes on the dataset's field, not on the edit, and depends on the state stored in
    // the record at that moment. It has to be applied again whenever UF_PLACA changes, as the exit
    // of cmbUF does.
    Romaneio().FieldByName(QStringLiteral("PLACA_VEICULO"))->SetEditMask(MascaraPlaca(Texto(Romaneio(), QStringLiteral("UF_PLACA"))));
}

void TF_Faturamento_Detalhe_Romaneio::cmbUFExit(ui::Component&) {
    AplicaMascaraPlaca();
}

// ---- Carrier and CT-e order ------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::ExibePedidoCTe(bool exibe) {
    // Changes visibility alone; clearing the order's number is up to the caller.
    lblPedidoCTe->SetVisible(exibe);
    edtPedidoCTe->SetVisible(exibe);
    btnPesquisaPedidoCTe->SetVisible(exibe);
}

// Reads the carrier's name, decides whether the CT-e order fields are shown and then refreshes the
// transport page. It runs when the field is left and also from the carrier lookup, through
// Escolhe.
void TF_Faturamento_Detalhe_Romaneio::DBEdit2Exit(ui::Component&) {
    data::Query& r = Romaneio();
    // Outside edit the method still sets what is visible for the record on screen, but writes none
    // of its fields.
    const bool edicao = RomaneioEmEdicao();
    const QVariant transportadora = CampoRomaneio(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    if (transportadora.toString().isEmpty()) {
        // Without a carrier the order cannot belong to anyone, so its number is cleared along with
        // the name before its fields are hidden.
        if (edicao) {
            faturamento::Atribui(r.FieldByName(QStringLiteral("RAZAO_SOCIAL")), QVariant());
            faturamento::Atribui(r.FieldByName(QStringLiteral("ID_CTE_PEDIDO")), QVariant());
        }
        ExibePedidoCTe(false);
    } else {
        data::Query q(&Data_Base(), QStringLiteral("Q_Transportadora"));
        q.SQL().SetText(QStringLiteral(
            "SELECT RAZAO_SOCIAL, NVL(GERAR_CONHECIMENTO_TRANSPORTE, 0) GERAR_CONHECIMENTO_TRANSPORTE, ID_ENTIDADE "
            "FROM VELDA_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA"));
        q.ParamByName(QStringLiteral("TRANSPORTADORA"))->SetValue(transportadora);
        q.Open();
        if (!q.IsEmpty()) {
            // Written before the active check, so that when the carrier is refused its name is
            // already on screen beside the message.
            if (edicao) faturamento::Atribui(r.FieldByName(QStringLiteral("RAZAO_SOCIAL")), q.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->Value());
            // The refusal leaves through an exception, so neither the order fields nor the
            // transport page below are updated for an inactive carrier.
            if (EntidadeAtiva(Numero(q, QStringLiteral("ID_ENTIDADE"))) == 0)
                RecusaCampo(*DBEdit2,
                            QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o "
                                           "Cadastro de Entidades! "),
                            ui::mtError);
            // The order fields appear for carriers whose GERAR_CONHECIMENTO_TRANSPORTE is 1; NVL
            // in the query makes a null count as 0.
            ExibePedidoCTe(Numero(q, QStringLiteral("GERAR_CONHECIMENTO_TRANSPORTE")) == 1);
        } else {
            // An unknown code is not refused here: the name and the order are cleared, and the
            // code stays as typed.
            if (edicao) {
                faturamento::Atribui(r.FieldByName(QStringLiteral("RAZAO_SOCIAL")), QVariant());
                faturamento::Atribui(r.FieldByName(QStringLiteral("ID_CTE_PEDIDO")), QVariant());
            }
            ExibePedidoCTe(false);
        }
    }
    // The transport page follows the carrier's manifest setting.
    const bool transporte = !CampoRomaneio(QStringLiteral("SEQUENCIAL_TRANSPORTADORA")).toString().isEmpty() &&
                            GeraMDFeAutomatico(Numero(r, QStringLiteral("CODIGO_EMPRESA")),
                                               Numero(r, QStringLiteral("SEQUENCIAL_TRANSPORTADORA")));
    // The tab needs both a carrier in the list and that carrier's automatic manifest setting for
    // the list's company. The && skips the lookup of the setting when the carrier is empty.
    tbsTransporte->SetTabVisible(transporte);
    // With no tab visible the whole page control is hidden, so no empty frame remains. This
    // follows the change to tbsTransporte, and the screen's height is adjusted after both.
    bool algumaPagina = false;
    for (int i = 0; i < PageControl1->PageCount(); ++i) algumaPagina = algumaPagina || PageControl1->Pages(i)->TabVisible();
    PageControl1->SetVisible(algumaPagina);
    AjustaAlturaTela();
    // Opened on first need and then left open, before the transport data are filled in.
    if (!Q_TipoCarga->Active()) Q_TipoCarga->Open();
    if (transporte) PreencheDadosTransporte();
    AtualizaValoresTela();
}

void TF_Faturamento_Detalhe_Romaneio::edtPedidoCTeExit(ui::Component&) {
    // Validates without writing anything to the record. An empty order number is accepted, so the
    // field is optional here.
    const QVariant pedido = CampoRomaneio(QStringLiteral("ID_CTE_PEDIDO"));
    if (pedido.toString().isEmpty()) return;
    data::Query q(&Data_Base(), QStringLiteral("Q_PedidoCTe"));
    // The LEFT JOIN keeps the order's row even when its issuer is not registered as a carrier, so
    // that case is not reported as an unregistered order. The balance comes from the package
    // function, worked out at each exit.
    q.SQL().SetText(QStringLiteral(
        "SELECT CP.SITUACAO, T.SEQUENCIAL_TRANSPORTADORA, VELDA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) SALDO "
        "FROM VELDA_FIS.CTE_PEDIDO CP LEFT JOIN VELDA_VEN.TRANSPORTADORA T ON T.ID_ENTIDADE = CP.ID_EMITENTE "
        "WHERE CP.ID_CTE_PEDIDO = :ID_CTE_PEDIDO"));
    q.ParamByName(QStringLiteral("ID_CTE_PEDIDO"))->SetValue(pedido);
    q.Open();
    if (q.IsEmpty()) RecusaCampo(*edtPedidoCTe, QStringLiteral("Atenção! Pedido CT-e não cadastrado."), ui::mtInformation);
    // The checks run from identity to state to balance, and the first that fails ends the exit, so
    // the user sees one message at a time.
    if (Numero(q, QStringLiteral("SEQUENCIAL_TRANSPORTADORA")) != Numero(Romaneio(), QStringLiteral("SEQUENCIAL_TRANSPORTADORA")))
        RecusaCampo(*edtPedidoCTe, QStringLiteral("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada."),
                    ui::mtWarning);
    const QString situacao = Texto(q, QStringLiteral("SITUACAO"));
    if (situacao == QLatin1String("F"))
        RecusaCampo(*edtPedidoCTe, QStringLiteral("Atenção! O Pedido CT-e informado já está Fechado."), ui::mtWarning);
    if (situacao == QLatin1String("C"))
        RecusaCampo(*edtPedidoCTe, QStringLiteral("Atenção! O Pedido CT-e informado foi Cancelado."), ui::mtWarning);
    // A balance of exactly 0 is refused as well; 0.5 passes.
    if (Numero(q, QStringLiteral("SALDO")) <= 0)
        RecusaCampo(*edtPedidoCTe, QStringLiteral("Atenção! O Saldo do Pedido CT-e deve ser maior que zero."),
                    ui::mtInformation);
}

// ---- Sector, vehicle and crew ----------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::DBEdit15Exit(ui::Component&) {
    // The exit has nothing but record fields to fill, so outside edit it ends before querying.
    if (!RomaneioEmEdicao()) return;
    data::Query& r = Romaneio();
    data::Query q(&Data_Base(), QStringLiteral("Q_Setor"));
    q.SQL().SetText(QStringLiteral("SELECT ID_SETOR_ENTREGA, DESCRICAO FROM VELDA_VEN.SETOR_ENTREGA "
                                   "WHERE CODIGO_SETOR_ENTREGA = :CODIGO"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetValue(CampoRomaneio(QStringLiteral("CODIGO_SETOR_ENTREGA")));
    q.Open();
    // The user types CODIGO_SETOR_ENTREGA, while ID_SETOR_ENTREGA is looked up from it. An unknown
    // code nulls both the ID and the description, so the ID of the former sector does not stay
    // behind a new code.
    faturamento::Atribui(r.FieldByName(QStringLiteral("ID_SETOR_ENTREGA")), q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->Value());
    faturamento::Atribui(r.FieldByName(QStringLiteral("DESCRICAO_SETOR_ENTREGA")), q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    AtualizaValoresTela();
}

// Works in two independent steps: reading the vehicle, when its code has changed, and proposing
// its usual crew and plate, when no crew is entered. The second step can run even if the code is
// the same as before.
void TF_Faturamento_Detalhe_Romaneio::DBEdit7Exit(ui::Component&) {
    data::Query& r = Romaneio();
    const QVariant veiculo = CampoRomaneio(QStringLiteral("CODIGO_VEICULO"));
    if (!veiculo.toString().isEmpty()) {
        // Passing through the field without changing the code neither queries the vehicle again
        // nor moves the focus.
        if (veiculo.toDouble() != vCodigoVeiculoOld) {
            vCodigoVeiculoOld = veiculo.toDouble();
            data::Query q(&Data_Base(), QStringLiteral("Q_Equipamento"));
            q.SQL().SetText(QStringLiteral(
                "SELECT SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO), 1, 30) DESCRICAO, ATIVO_INATIVO, "
                "CAPACIDADE_CARGA FROM VELDA_FRO.EQUIPAMENTO WHERE CODIGO_EQUIPAMENTO = :CODIGO"));
            q.ParamByName(QStringLiteral("CODIGO"))->SetValue(veiculo);
            q.Open();
            // The refusals throw, so the reads and writes below can count on an existing, active
            // vehicle.
            if (q.IsEmpty()) RecusaCampo(*DBEdit7, QStringLiteral("Atenção! Veículo não localizado. Verifique!"), ui::mtWarning);
            if (Texto(q, QStringLiteral("ATIVO_INATIVO")) != QLatin1String("A"))
                RecusaCampo(*DBEdit7, QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"),
                            ui::mtWarning);
            if (RomaneioEmEdicao()) {
                faturamento::Atribui(r.FieldByName(QStringLiteral("VEICULO_DESCRICAO")), q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
                faturamento::Atribui(r.FieldByName(QStringLiteral("CAPACIDADE_CARGA")), q.FieldByName(QStringLiteral("CAPACIDADE_CARGA"))->Value());
            }
            // Reached for a newly entered, accepted code: the user goes straight on to the driver.
            if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
        }
        // Tested on the text of the edits: one filled in, driver or first deliverer, is enough to
        // keep the proposal from overwriting a crew entered by hand. The second deliverer is not
        // looked at.
        if (DBEdit8->Text().trimmed().isEmpty() && DBEdit9->Text().trimmed().isEmpty() && RomaneioEmEdicao()) {
            // The usual crew: a driver without deliverer is proposed alone.
            data::Query q(&Data_Base(), QStringLiteral("Q_Equipe"));
            // The driver is an inner join, so a vehicle set up without a driver gives no row here.
            // The deliverer is a LEFT JOIN with NVL, so a missing one arrives as 0. The plate is
            // the trailer's when there is one, otherwise the vehicle's own.
            q.SQL().SetText(QStringLiteral(
                "SELECT NVL(PE.CODIGO_MOTORISTA, 0) CODIGO_MOTORISTA, M.NOME MOTORISTA_NOME, "
                "NVL(PE.CODIGO_ENTREGADOR, 0) CODIGO_ENTREGADOR, EN.NOME ENTREGADOR_NOME, "
                "NVL(EQ.PLACA_CARRETA, EQ.NUMERO_PLACA) PLACA FROM VELDA_VEN.PARAMETRO_EQUIPAMENTO PE "
                "JOIN VELDA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = PE.CODIGO_EQUIPAMENTO "
                "JOIN VELDA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA "
                "LEFT JOIN VELDA_RH.FUNCIONARIO EN ON EN.CODIGO_FUNCIONARIO = PE.CODIGO_ENTREGADOR "
                "WHERE PE.CODIGO_EQUIPAMENTO = :CODIGO"));
            q.ParamByName(QStringLiteral("CODIGO"))->SetValue(veiculo);
            q.Open();
            const double motorista = Numero(q, QStringLiteral("CODIGO_MOTORISTA"));
            const double entregador = Numero(q, QStringLiteral("CODIGO_ENTREGADOR"));
            QVariant placa = q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("PLACA"))->Value();
            // A vehicle with no usual crew still has a plate to propose; it is read straight from
            // the equipment with the same preference for the trailer's.
            if (q.IsEmpty()) {
                placa = faturamento::Valor(QStringLiteral("SELECT NVL(PLACA_CARRETA, NUMERO_PLACA) FROM VELDA_FRO.EQUIPAMENTO "
                                                          "WHERE CODIGO_EQUIPAMENTO = :VALOR"),
                                           veiculo);
            }
            // With driver 15 and deliverer 0, the driver is set to 15 and the deliverer's code and
            // name are nulled. With driver 15 and deliverer 22, both codes are set and each exit
            // reads its name.
            if (motorista != 0 || entregador != 0) {
                r.FieldByName(QStringLiteral("CODIGO_MOTORISTA"))->SetAsFloat(motorista);
                // Called by hand because setting the field in code does not leave the edit. If the
                // driver is inactive it throws, and the deliverer and the plate below are not
                // proposed.
                DBEdit8Exit(*DBEdit8);
                if (motorista > 0 && entregador == 0) {
                    // Null instead of 0, so the field shows blank and no deliverer with code 0 is
                    // stored.
                    faturamento::Atribui(r.FieldByName(QStringLiteral("CODIGO_ENTREGADOR")), QVariant());
                    faturamento::Atribui(r.FieldByName(QStringLiteral("ENTREGADOR_NOME")), QVariant());
                } else {
                    r.FieldByName(QStringLiteral("CODIGO_ENTREGADOR"))->SetAsFloat(entregador);
                }
                // Run for the cleared deliverer too: a null code finds nobody, so the name just
                // stays null.
                DBEdit9Exit(*DBEdit9);
            } else {
                // With nobody to propose, the codes and names are all nulled, so no name from an
                // earlier vehicle stays beside an empty code.
                for (const char* campo : {"CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "MOTORISTA_NOME", "ENTREGADOR_NOME"})
                    faturamento::Atribui(r.FieldByName(QString::fromLatin1(campo)), QVariant());
            }
            // The plate is a proposal as well: one already in the record is kept, and an equipment
            // without a plate writes nothing.
            if (Texto(r, QStringLiteral("PLACA_VEICULO")).isEmpty() && !placa.toString().isEmpty())
                faturamento::Atribui(r.FieldByName(QStringLiteral("PLACA_VEICULO")), placa);
        }
    } else if (RomaneioEmEdicao()) {
        // Emptying the vehicle clears its description; the crew and the plate stay.
        faturamento::Atribui(r.FieldByName(QStringLiteral("VEICULO_DESCRICAO")), QVariant());
    }
    AtualizaValoresTela();
}

namespace {

// The person's name into its field; an inactive entity stops the exit.
void LePessoa(TF_Faturamento_Detalhe_Romaneio& tela, data::Query& r, ui::DBEdit& campo, const QString& codigo,
              const QString& nome, const QString& inativa) {
    // Shared by the exits of the driver and both deliverers, which differ in the fields they name
    // and the message. The code is read from the record, not from the edit, so it also works for
    // codes set by the vehicle's proposal or by a lookup.
    data::Query q(&Data_Base(), QStringLiteral("Q_Funcionario"));
    q.SQL().SetText(QStringLiteral("SELECT NOME, ID_ENTIDADE FROM VELDA_RH.FUNCIONARIO WHERE CODIGO_FUNCIONARIO = :CODIGO"));
    // A null code equals no row in SQL, so an emptied field takes the path of an unknown person:
    // the name is cleared and the exit goes through.
    q.ParamByName(QStringLiteral("CODIGO"))->SetValue(r.FieldByName(codigo)->Value());
    q.Open();
    // The name is written before the active check, so a refused person is shown by name. Outside
    // edit it is left alone, but the check below still runs.
    if (detalhe::EmEdicao(&r))
        faturamento::Atribui(r.FieldByName(nome), q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("NOME"))->Value());
    if (!q.IsEmpty() && EntidadeAtiva(Numero(q, QStringLiteral("ID_ENTIDADE"))) == 0)
        RecusaCampo(campo, inativa, ui::mtError);
    (void)tela;
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::DBEdit8Exit(ui::Component&) {
    // Also called directly by DBEdit7Exit and by the driver lookup, so an inactive driver is
    // refused however the code got there.
    LePessoa(*this, Romaneio(), *DBEdit8, QStringLiteral("CODIGO_MOTORISTA"), QStringLiteral("MOTORISTA_NOME"),
             QStringLiteral("Atenção! Esse Motorista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "));
}

void TF_Faturamento_Detalhe_Romaneio::DBEdit9Exit(ui::Component&) {
    LePessoa(*this, Romaneio(), *DBEdit9, QStringLiteral("CODIGO_ENTREGADOR"), QStringLiteral("ENTREGADOR_NOME"),
             QStringLiteral("Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de "
                            "Entidades! "));
}

void TF_Faturamento_Detalhe_Romaneio::DBE_Entregador2Exit(ui::Component&) {
    LePessoa(*this, Romaneio(), *DBE_Entregador2, QStringLiteral("CODIGO_ENTREGADOR2"), QStringLiteral("ENTREGADOR_NOME2"),
             QStringLiteral("Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de "
                            "Entidades! "));
}

// ---- Pallets ---------------------------------------------------------------------------------------

void TF_Faturamento_Detalhe_Romaneio::DBEdit5KeyPress(ui::Control&, QChar& key) {
    // When pallet control is not active for the list, the key goes through and the quantity is
    // typed by hand.
    if (Numero(Romaneio(), QStringLiteral("ATIVAR_CONTROLE_PALLET")) != 1) return;
    // Clearing the character drops it before it reaches the edit, so while control is active the
    // number can come from the pallet dialog but not from the keyboard.
    key = QChar();
    ui::MessageDlg(QStringLiteral("Atenção! O controle de pallet está ativo, informe a quantidade de pallets clicando no "
                                  "botão Controle Pallet! "),
                   ui::mtInformation, ui::MsgDlgButtons{ui::mbOK});
}

// Receives the total from the pallet dialog. It writes the field directly, so the key block on the
// edit does not apply, and puts the list in edit first because the dialog may be opened while it
// is just being viewed.
void TF_Faturamento_Detalhe_Romaneio::prc_atualizaQtde(ui::Component&, double quantidade) {
    ListaEmEdicao();
    Romaneio().FieldByName(QStringLiteral("QUANTIDADE_PALLET"))->SetAsFloat(quantidade);
}

// The pallets per order; the dialog stays with the screen until the screen goes.
void TF_Faturamento_Detalhe_Romaneio::btnControlePalletClick(ui::Component&) {
    auto* f = new TF_ControlePallet(this);
    // The callback holds this screen by bare pointer; that works because the dialog is created
    // with the screen as its owner and so does not outlive it.
    f->vAtualizaQtde = [this](ui::Component& s, int quantidade) { prc_atualizaQtde(s, quantidade); };
    f->q_pedidos->Close();
    f->q_pedidos->ParamByName(QStringLiteral("p_romaneio"))->SetAsFloat(NumeroRomaneio());
    f->q_pedidos->Open();
    f->ShowModal();
}

// ---- Lookups ---------------------------------------------------------------------------------------

namespace {

// The code chosen goes to the list's field and the field's exit runs; a cancelled lookup changes nothing.
void Escolhe(data::Query& r, ui::DBEdit& campo, const QString& coluna, const QVariant& escolhido,
             const std::function<void()>& saida) {
    // Covers both a search closed without a choice and a chosen row whose code is null.
    if (!escolhido.isValid() || escolhido.isNull()) return;
    // The list enters edit only once there is a code to write, so a cancelled search does not
    // leave it in edit.
    if (!detalhe::EmEdicao(&r)) r.Edit();
    r.FieldByName(coluna)->SetValue(escolhido);
    (void)campo;
    // Runs after the code is in the record, since the exits read it from there. If the exit
    // refuses the code, its exception passes through to the button's click.
    saida();
}

using faturamento::PesquisaFuncionario;

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::b_transportadoraClick(ui::Component&) {
    // The code field takes the focus before the search opens, so the user comes back to the field
    // being filled in.
    if (DBEdit2->CanFocus()) DBEdit2->SetFocus();
    QVariant codigo;
    // The 2 after the SQL takes the result from the second column, "Código". Reordering the
    // columns would put a name or a document number into SEQUENCIAL_TRANSPORTADORA.
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT E.RAZAO_SOCIAL \"Razão Social\", T.SEQUENCIAL_TRANSPORTADORA \"Código\", "
                                           "E.CPF_CNPJ \"CNPJ/CPF\" FROM VELDA_VEN.TRANSPORTADORA T "
                                           "JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = T.ID_ENTIDADE"),
                            2, codigo, QString(), pgWordSearch, 3, 1);
    Escolhe(Romaneio(), *DBEdit2, QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), codigo, [this] { DBEdit2Exit(*DBEdit2); });
}

void TF_Faturamento_Detalhe_Romaneio::btnPesquisaPedidoCTeClick(ui::Component&) {
    if (edtPedidoCTe->CanFocus()) edtPedidoCTe->SetFocus();
    QVariant codigo;
    // Offers orders of the list's company, issued by the list's carrier, in situation P or A and
    // with a balance above zero. edtPedidoCTeExit checks carrier, situation and balance again,
    // because a number can also be typed. With no carrier in the list the subquery finds no issuer
    // and the search comes up empty.
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT CP.ID_CTE_PEDIDO \"Pedido\", CP.DATA_EMISSAO \"Data Emissao\", E.RAZAO_SOCIAL \"Emitente\", "
                       "VELDA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) \"Saldo Pedido\" "
                       "FROM VELDA_FIS.CTE_PEDIDO CP JOIN VELDA_VEN.ENTIDADE E ON E.ID_ENTIDADE = CP.ID_EMITENTE "
                       "WHERE CP.CODIGO_EMPRESA = :EMPRESA AND CP.SITUACAO IN ('P', 'A') "
                       "AND VELDA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE(CP.ID_CTE_PEDIDO) > 0 "
                       "AND CP.ID_EMITENTE = (SELECT ID_ENTIDADE FROM VELDA_VEN.TRANSPORTADORA "
                       "WHERE SEQUENCIAL_TRANSPORTADORA = :TRANSPORTADORA) ORDER BY CP.ID_CTE_PEDIDO"),
        ValoresPesquisa{{QStringLiteral("EMPRESA"), CampoRomaneio(QStringLiteral("CODIGO_EMPRESA"))},
                        {QStringLiteral("TRANSPORTADORA"), CampoRomaneio(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"))}},
        1, codigo, QString(), pgWordSearch, 3, 1);
    // Comes before the test because both outcomes write to the record. Unlike the lookups that go
    // through Escolhe, closing this one without a choice clears the order number.
    ListaEmEdicao();
    if (!codigo.isValid() || codigo.isNull()) {
        Romaneio().FieldByName(QStringLiteral("ID_CTE_PEDIDO"))->Clear();
        return;
    }
    Romaneio().FieldByName(QStringLiteral("ID_CTE_PEDIDO"))->SetValue(codigo);
    edtPedidoCTeExit(*edtPedidoCTe);
}

void TF_Faturamento_Detalhe_Romaneio::b_setor_entregaClick(ui::Component&) {
    if (DBEdit15->CanFocus()) DBEdit15->SetFocus();
    // This search dialog and its query are shared, so the query is closed before its SQL is
    // replaced, and the result column and search mode are set again before every Open.
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_SETOR_ENTREGA \"Código\" FROM VELDA_VEN.SETOR_ENTREGA "
        "WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY DESCRICAO"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    Escolhe(Romaneio(), *DBEdit15, QStringLiteral("CODIGO_SETOR_ENTREGA"), codigo, [this] { DBEdit15Exit(*DBEdit15); });
}

void TF_Faturamento_Detalhe_Romaneio::b_veiculoClick(ui::Component&) {
    if (DBEdit7->CanFocus()) DBEdit7->SetFocus();
    QVariant codigo;
    // Lists active vehicles only, matching the check in DBEdit7Exit. The LEFT JOINs keep vehicles
    // with no usual crew, and DISTINCT drops repeated rows. The hyphen in a plate is shown as a
    // space: "ABC-1234" appears as "ABC 1234".
    F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT DISTINCT SUBSTR(VELDA_FRO.DESCRICAO_EQUIPAMENTO(EQ.CODIGO_EQUIPAMENTO), 1, 30) \"Descrição\", "
                       "EQ.CODIGO_EQUIPAMENTO \"Código\", REPLACE(NVL(EQ.PLACA_CARRETA, EQ.NUMERO_PLACA), '-', ' ') \"Placa\", "
                       "M.NOME \"Motorista\", DECODE(EQ.CONDICAO_EQUIPAMENTO, 'P', 'Próprio', 'Terceiro') \"Transporte\" "
                       "FROM VELDA_FRO.EQUIPAMENTO EQ LEFT JOIN VELDA_VEN.PARAMETRO_EQUIPAMENTO PE "
                       "ON PE.CODIGO_EQUIPAMENTO = EQ.CODIGO_EQUIPAMENTO LEFT JOIN VELDA_RH.FUNCIONARIO M "
                       "ON M.CODIGO_FUNCIONARIO = PE.CODIGO_MOTORISTA WHERE EQ.ATIVO_INATIVO = 'A'"),
        2, codigo, QString(), pgWordSearch, 3, 1);
    Escolhe(Romaneio(), *DBEdit7, QStringLiteral("CODIGO_VEICULO"), codigo, [this] { DBEdit7Exit(*DBEdit7); });
}

void TF_Faturamento_Detalhe_Romaneio::b_motoristaClick(ui::Component&) {
    if (DBEdit8->CanFocus()) DBEdit8->SetFocus();
    // The employee search is an argument, so it runs and closes before Escolhe starts; a null
    // result then changes nothing. Both deliverer lookups work the same way.
    Escolhe(Romaneio(), *DBEdit8, QStringLiteral("CODIGO_MOTORISTA"), PesquisaFuncionario(), [this] { DBEdit8Exit(*DBEdit8); });
}

void TF_Faturamento_Detalhe_Romaneio::b_entregadorClick(ui::Component&) {
    if (DBEdit9->CanFocus()) DBEdit9->SetFocus();
    Escolhe(Romaneio(), *DBEdit9, QStringLiteral("CODIGO_ENTREGADOR"), PesquisaFuncionario(), [this] { DBEdit9Exit(*DBEdit9); });
}

void TF_Faturamento_Detalhe_Romaneio::b_entregador2Click(ui::Component&) {
    if (DBE_Entregador2->CanFocus()) DBE_Entregador2->SetFocus();
    // The column and the exit must name the same person: CODIGO_ENTREGADOR2 goes with
    // DBE_Entregador2Exit, otherwise the name would be read for the other deliverer.
    Escolhe(Romaneio(), *DBE_Entregador2, QStringLiteral("CODIGO_ENTREGADOR2"), PesquisaFuncionario(),
            [this] { DBE_Entregador2Exit(*DBE_Entregador2); });
}
