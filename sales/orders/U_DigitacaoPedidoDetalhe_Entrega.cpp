// The order detail's delivery lines: delivery date, customer order number, delivery place and its
// re-delivery history, the return note, the freight modality, the export port and the remittance client.

#include <utility>

#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal5.h"
#include "core/U_VELDA.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Graphics.h"
#include "sales/orders/U_DigitacaoPedido.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe.h"
#include "sales/orders/U_DigitacaoPedidoDetalhe_Consulta.h"

namespace {

using pedido_detalhe::abreConsulta;
using pedido_detalhe::vazio;

// Only DBEdit15KeyDown compares against this code; the note and port fields hand their key to
// BotaoDaPesquisa instead.
constexpr int VK_F3 = 114;

// Open incoming notes whose category calls for an occurrence report: the notes an order for missing
// goods may refer to.
const char* const kNotasDevolucao =
    "SELECT T.SEQUENCIAL_NOTA_ENTRADA \"Chave\", T.ESPECIE \"Espécie\", T.SERIE \"Série\", T.NOTA_ENTRADA \"Documento\",\n"
    "       T.DATA_EMISSAO \"Data Emissão\", T.DATA_ENTRADA \"Data Entrada\", CL.CODIGO_CLIENTE \"Código Cliente\",\n"
    "       CL.RAZAO_SOCIAL \"Razão Social\", CL.CGC \"CNPJ\"\n"
    "  FROM VELDA_MAT.NOTA_ENTRADA T, VELDA_MAT.CATEGORIA_NOTA_ENTRADA C, VELDA_FIN.CLIENTE CL\n"
    " WHERE C.SEQUENCIAL_CATEGORIA_NOTA_ENT = T.SEQUENCIAL_CATEGORIA_NOTA_ENT AND CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
    "   AND NVL(T.SITUACAO, ' ') NOT IN ('F', 'C') AND C.SOLICITAR_BOLETIM_OCORRENCIA = 1\n"
    "   AND T.CODIGO_EMPRESA = :EMPRESA\n";

// A modality with its text; "a" the company's modalities but the client's own, "b" the client's own.
QString modalidades(bool doCliente) {
    // The four markers are filled in one pass, and both halves keep the same five columns so that
    // they can be joined by UNION. In the company's half NVL(..., -1) matters: for a client
    // without a modality a plain comparison with null would drop every row, while -1 keeps them
    // all. The first character of VERSAO_XML_NFE decides on codes 3 and 4: '4.00' gives 4 and
    // lists them, '3.10' gives 3 and a null version gives 0, and both leave them out.
    return QStringLiteral(
               "SELECT M.CODIGO_MODALIDADE_FRETE, SUBSTR(M.CODIGO_MODALIDADE_FRETE || ' - ' || M.DESCRICAO, 1, 120)\n"
               "       DESC_MODALIDADE, %1 PADRAO, %2 COBRAR_FRETE_VENDA, %3 PROPRIA\n"
               "  FROM VELDA_FIS.MODALIDADE_FRETE_NFE M, VELDA_VEN.PARAMETROS P, VELDA_FIN.CLIENTE C\n"
               " WHERE P.CODIGO_EMPRESA = :EMPRESA AND C.CODIGO_CLIENTE = :CLIENTE\n"
               "   AND %4\n"
               "   AND (TO_NUMBER(SUBSTR(NVL(P.VERSAO_XML_NFE, '0'), 1, 1)) >= 4\n"
               "        OR M.CODIGO_MODALIDADE_FRETE NOT IN (3, 4))\n")
        .arg(doCliente ? QStringLiteral("1") : QStringLiteral("DECODE(M.CODIGO_MODALIDADE_FRETE, P.FRETE_PADRAO, 1, 0)"),
             doCliente ? QStringLiteral("NVL(C.COBRAR_FRETE_VENDA, 0)") : QStringLiteral("0"),
             doCliente ? QStringLiteral("1") : QStringLiteral("0"),
             doCliente ? QStringLiteral("M.CODIGO_MODALIDADE_FRETE = C.CODIGO_MODALIDADE_FRETE")
                       : QStringLiteral("M.CODIGO_MODALIDADE_FRETE <> NVL(C.CODIGO_MODALIDADE_FRETE, -1)"));
}

}  // namespace

// The statements of the delivery datasets, set up once with the screen.
void TF_DigitacaoPedidoDetalhe::PreparaEntrega() {
    // The client's main address and its places (one place, or all when the place is 0); the place
    // texts stay empty while the order goes to the main address.
    Q_LocalEntrega->SQL().SetText(QStringLiteral(
        "SELECT DECODE(CL.ENDERECO, NULL, NULL, 'Endereço: ' || CL.ENDERECO || ' ' || CL.NUMERO) ENDERECO_CLIENTE,\n"
        "       DECODE(CL.BAIRRO, NULL, NULL, 'Bairro: ' || CL.BAIRRO) BAIRRO_CLIENTE,\n"
        "       DECODE(CL.CIDADE, NULL, NULL, 'Cidade: ' || CL.CIDADE) CIDADE_CLIENTE,\n"
        "       DECODE(CL.CEP, NULL, NULL, 'Cep: ' || CL.CEP) CEP_CLIENTE,\n"
        "       DECODE(CL.UF, NULL, NULL, 'UF: ' || CL.UF) UF_CLIENTE,\n"
        "       L.SEQUENCIAL_LOCAL_ENTREGA,\n"
        "       DECODE(:LOCAL_ENTREGA, 0, NULL,\n"
        "              DECODE(L.ENDERECO, NULL, NULL, 'Endereço: ' || L.ENDERECO || ' ' || L.NUMERO)) ENDERECO_LOCAL_ENTREGA,\n"
        "       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.BAIRRO, NULL, NULL, 'Bairro: ' || L.BAIRRO)) BAIRRO_LOCAL_ENTREGA,\n"
        "       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.CIDADE, NULL, NULL, 'Cidade: ' || L.CIDADE)) CIDADE_LOCAL_ENTREGA,\n"
        "       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.CEP, NULL, NULL, 'Cep: ' || L.CEP)) CEP_LOCAL_ENTREGA,\n"
        "       DECODE(:LOCAL_ENTREGA, 0, NULL, DECODE(L.UF, NULL, NULL, 'UF: ' || L.UF)) UF_LOCAL_ENTREGA,\n"
        "       VELDA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA(CL.CODIGO_CLIENTE, NVL(L.SEQUENCIAL_LOCAL_ENTREGA, 0))\n"
        "         DESCRICAO_LOCAL_ENTREGA\n"
        "  FROM VELDA_FIN.CLIENTE CL LEFT JOIN VELDA_FIN.LOCAL_ENTREGA L ON L.CODIGO_CLIENTE = CL.CODIGO_CLIENTE\n"
        " WHERE CL.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
        "   AND (NVL(:SEQUENCIAL_LOCAL_ENTREGA, 0) = 0 OR L.SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA)\n"
        " ORDER BY L.SEQUENCIAL_LOCAL_ENTREGA"));
    // The list shows the place's street, which the query returns as null while LOCAL_ENTREGA is 0.
    // The rows are still there, but they have no text until another place is in use.
    DBLookupComboBox2->SetListField(QStringLiteral("ENDERECO_LOCAL_ENTREGA"));
    const char* endereco[] = {"ENDERECO_CLIENTE", "BAIRRO_CLIENTE", "CIDADE_CLIENTE", "CEP_CLIENTE", "UF_CLIENTE"};
    // The client's address repeats on each row of the join, and the LEFT JOIN keeps one row even
    // for a client without places, so these five labels can follow the dataset directly. The place
    // labels depend on the choice as well and are filled by LocalEntregaMostrado.
    for (int i = 0; i < 5; ++i) txtEnderecoCliente[i]->Bind(DS_LocalEntrega, QLatin1String(endereco[i]));

    historicoReentrega_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_HistoricoReentrega"));
    // The unique_ptr member owns the query; this plain pointer is what the other methods use and
    // stays valid as long as that member holds the same object.
    Q_HistoricoReentrega = historicoReentrega_.get();
    Q_HistoricoReentrega->SQL().SetText(QStringLiteral(
        "SELECT CPE.SEQUENCIAL_ROMANEIO_REENTREGA ROMANEIO, B.ID_BOLETIM_OCORRENCIA_DEV,\n"
        "       B.CODIGO_MOTIVO_DEVOLUCAO_VENDA || ' - ' || M.DESCRICAO MOTIVO_OCORRENCIA, B.OBSERVACAO, B.USUARIO, B.DATA\n"
        "  FROM VELDA_VEN.BOLETIM_OCORRENCIA_DEV B, VELDA_VEN.MOTIVO_DEVOLUCAO_VENDA M, VELDA_VEN.CONTROLE_PEDIDO_ENTREGAS CPE\n"
        " WHERE B.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND B.OPERACAO = 'R'\n"
        "   AND M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = B.CODIGO_MOTIVO_DEVOLUCAO_VENDA\n"
        "   AND CPE.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO AND CPE.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV\n"
        " ORDER BY B.DATA DESC, B.ID_BOLETIM_OCORRENCIA_DEV"));
    // The order number is filled in at each opening, so MostraHistoricoReentrega needs no more
    // than Close and Open to move to another order.
    Q_HistoricoReentrega->BeforeOpen = [this](data::Dataset& d) { Q_HistoricoReentregaBeforeOpen(d); };
    dsHistoricoReentrega_ = std::make_unique<data::DataSource>(Q_HistoricoReentrega, QStringLiteral("DS_HistoricoReentrega"));
    DBGridReentrega->SetDataSource(dsHistoricoReentrega_.get());
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    // Field names are plain ASCII and go through QLatin1String; the titles hold accents and need
    // fromUtf8, or they would show wrong characters.
    for (const Coluna& c : {Coluna{"ROMANEIO", "Romaneio", 70}, Coluna{"ID_BOLETIM_OCORRENCIA_DEV", "Boletim Ocorrência", 110},
                            Coluna{"MOTIVO_OCORRENCIA", "Motivo", 200}, Coluna{"OBSERVACAO", "Observação", 250},
                            Coluna{"USUARIO", "Usuário", 90}, Coluna{"DATA", "Data", 120}}) {
        auto* col = DBGridReentrega->Columns.Add();
        col->FieldName = QLatin1String(c.campo);
        col->Title.Caption = QString::fromUtf8(c.titulo);
        col->Width = c.largura;
    }

    // The company's modalities with its default, and the client's own with its charge flag; the client's
    // own comes first among the defaults, so that a new order takes it.
    modalidadePadrao_ = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_ModalidadePadrao"));
    Q_ModalidadePadrao = modalidadePadrao_.get();
    // The sort goes by column position: 3 is PADRAO, 5 is PROPRIA, 1 is the code, so reordering
    // the columns in modalidades changes which row comes first. With company default 1 and
    // client's own 0, the rows start (0, PADRAO 1, PROPRIA 1), then (1, 1, 0), then the rest by
    // code. CarregaModalidadeFrete takes the first row as the default. The company's half leaves
    // out the client's own code, so no code is listed twice.
    Q_ModalidadePadrao->SQL().SetText(modalidades(false) + QStringLiteral("UNION\n") + modalidades(true) +
                                      QStringLiteral(" ORDER BY 3 DESC, 5 DESC, 1"));
    dsModalidadePadrao_ = std::make_unique<data::DataSource>(Q_ModalidadePadrao, QStringLiteral("DS_ModalidadePadrao"));
    dblkModalidadeFrete->SetListSource(dsModalidadePadrao_.get());
    dblkModalidadeFrete->SetKeyField(QStringLiteral("CODIGO_MODALIDADE_FRETE"));
    dblkModalidadeFrete->SetListField(QStringLiteral("DESC_MODALIDADE"));

    CheckBox1->OnClick = [this](ui::Component& s) { CheckBox1Click(s); };
    DBDataEntrega->OnEnter = [this](ui::Component& s) { DBDataEntregaEnter(s); };
    DBDataEntrega->OnExit = [this](ui::Component& s) { DBDataEntregaExit(s); };
    DBDataEntrega->OnChange = [this](ui::Component& s) { DBDataEntregaChange(s); };
    DBEdit12->OnExit = [this](ui::Component& s) { DBEdit12Exit(s); };
    // MarcaLocalEntrega takes these two handlers off and puts them back, so whatever is assigned
    // here survives its calls.
    check_enderecoprincipal->OnClick = [this](ui::Component& s) { check_enderecoprincipalClick(s); };
    check_outro->OnClick = [this](ui::Component& s) { check_outroClick(s); };
    // Picking from the list runs the close-up handler, and leaving the combo runs the exit
    // handler; both redraw the place labels.
    DBLookupComboBox2->OnClick = [this](ui::Component& s) { DBLookupComboBox2CloseUp(s); };
    DBLookupComboBox2->OnExit = [this](ui::Component& s) { DBLookupComboBox2Exit(s); };
    B_Local_Entrega->OnClick = [this](ui::Component& s) { B_Local_EntregaClick(s); };
    b_nota_dev->OnClick = [this](ui::Component& s) { b_nota_devClick(s); };
    DBNotaDevolucao->OnExit = [this](ui::Component& s) { DBNotaDevolucaoExit(s); };
    DBNotaDevolucao->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBNotaDevolucaoKeyDown(s, k, sh); };
    dblkModalidadeFrete->OnClick = [this](ui::Component& s) { dblkModalidadeFreteCloseUp(s); };
    b_porto->OnClick = [this](ui::Component& s) { b_portoClick(s); };
    DBEdit14->OnExit = [this](ui::Component& s) { DBEdit14Exit(s); };
    DBEdit14->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit14KeyDown(s, k, sh); };
    SpeedButton4->OnClick = [this](ui::Component& s) { SpeedButton4Click(s); };
    DBEdit15->OnExit = [this](ui::Component& s) { DBEdit15Exit(s); };
    DBEdit15->OnKeyDown = [this](ui::Control& s, int& k, ui::TShiftState sh) { DBEdit15KeyDown(s, k, sh); };
}

// ---- Delivery date ----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::HabilitaDataEntrega() {
    // The tick decides whether the order has a delivery date at all: without it the edit is
    // closed, greyed and its stored date removed.
    const bool marcado = CheckBox1->Checked();
    DBDataEntrega->SetEnabled(marcado);
    if (marcado) {
        DBDataEntrega->SetColor(ui::clWhite);
        return;
    }
    // The null test comes before Edit so that an order that has no date is not put into edit state
    // merely because the box is unticked.
    if (MainTable && MainTable->Active() && !F("DATA_ENTREGA")->IsNull()) {
        if (!EmEdicaoOuInsercao()) MainTable->Edit();
        F("DATA_ENTREGA")->Clear();
    }
    DBDataEntrega->SetColor(ui::clMenu);
}

void TF_DigitacaoPedidoDetalhe::CheckBox1Click(ui::Component&) {
    // This comes first because unticking clears the date, and the refresh after it must already
    // see the order without one.
    HabilitaDataEntrega();
    // The due dates shown with the credit depend on the delivery date.
    AtualizaSituacaoCliente();
}

void TF_DigitacaoPedidoDetalhe::DBDataEntregaEnter(ui::Component&) {
    if (CheckBox1->Checked()) return;
    DBDataEntrega->SetEnabled(false);
    if (!F("DATA_ENTREGA")->IsNull()) F("DATA_ENTREGA")->Clear();
}

void TF_DigitacaoPedidoDetalhe::DBDataEntregaExit(ui::Component& sender) {
    // A typed date reaches the order when the edit is left: a derived order's is saved then.
    DBDataEntregaChange(sender);
    // The refresh follows the saving above, so the credit's due dates are worked out with the date
    // just typed.
    AtualizaSituacaoCliente();
    // An empty date leaves the flag false and skips the header check; a filled one may be the last
    // thing the header was waiting for, so the check runs at once.
    DataEntrega_OK = !F("DATA_ENTREGA")->IsNull();
    if (DataEntrega_OK) VerificaCabecalhoCompleto();
}

// The date of an order generated from another stays editable while the rest is locked: it is saved at once.
void TF_DigitacaoPedidoDetalhe::DBDataEntregaChange(ui::Component&) {
    // Orders without an origin leave here, and their date waits for the ordinary saving of the
    // order.
    if (!MainTable || !MainTable->Active() || F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) return;
    // While the close button is enabled the order is still open to normal editing and nothing is
    // saved early. The test for a changed record matters because both OnChange and OnExit land
    // here, and a call without a change must not save again.
    if (B_FecharPedido->Enabled() || !RegistroAlterado(MainTable)) return;
    Grava();
    // Saving can take the dataset out of edit state; it is put back so that the user can go on
    // typing in the date.
    if (MainTable->State() != data::dsEdit) MainTable->Edit();
}

// ---- Customer order number --------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::PermiteAlterarPedidoCliente() {
    // The number may be changed apart from the normal saving only on an order generated from
    // another, and only while its outgoing note has no row with document type 1 and situation 'A'.
    // An order without a note number passes, since a comparison with null finds no row.
    if (!MainTable || !MainTable->Active() || F("SEQUENCIAL_PEDIDO_ORIGEM")->IsNull()) return false;
    return abreConsulta(QStringLiteral("SELECT 1 FROM VELDA_NFE.NOTA_FISCAL\n"
                                       " WHERE SEQUENCIAL_NOTA = :NOTA AND TIPO_DOCUMENTO = 1 AND SITUACAO = 'A'"),
                        {{"NOTA", F("SEQUENCIAL_NOTA_SAIDA")->Value()}})
        ->IsEmpty();
}

void TF_DigitacaoPedidoDetalhe::DBEdit12Exit(ui::Component&) {
    // A blank number is not written: the update below runs only for a number with some text in it.
    if (!PermiteAlterarPedidoCliente() || F("PEDIDO_CLIENTE")->AsString().trimmed().isEmpty()) return;
    // The number goes straight to the order's row by its own statement and is committed there, so
    // it does not depend on the order itself being posted.
    data::Query Q(&Data_Base());
    Q.SQL().SetText(
        QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET PEDIDO_CLIENTE = :PEDIDO_CLIENTE WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    Q.ParamByName(QStringLiteral("PEDIDO_CLIENTE"))->SetAsString(F("PEDIDO_CLIENTE")->AsString());
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
}

// ---- Delivery place ---------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::AbreLocalEntrega(const QVariant& local) {
    // The parameters change only while the dataset is closed, and reopening is what makes them
    // count. LOCAL_ENTREGA must be set before this call, since the statement uses it to blank or
    // show the place texts; the callers here all set it first.
    Q_LocalEntrega->Close();
    Q_LocalEntrega->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(F("CODIGO_CLIENTE")->Value());
    // Zero stands for all places: an invalid variant becomes 0 and lists every place of the
    // client, while 7 would load place 7 alone.
    Q_LocalEntrega->ParamByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA"))->SetValue(local.isValid() ? local : QVariant(0));
    Q_LocalEntrega->ParamByName(QStringLiteral("LOCAL_ENTREGA"))->SetAsInteger(LOCAL_ENTREGA);
    Q_LocalEntrega->Open();
    // The combo's list is rebuilt after the reopening, so that it offers the rows of the present
    // client.
    DBLookupComboBox2->RefreshList();
}

// The chosen place's labels, from the place dataset's current row; empty without a place.
void TF_DigitacaoPedidoDetalhe::LocalEntregaMostrado() {
    const char* campos[] = {"BAIRRO_LOCAL_ENTREGA", "CIDADE_LOCAL_ENTREGA", "CEP_LOCAL_ENTREGA", "UF_LOCAL_ENTREGA"};
    // All three conditions are needed: a chosen key, an open dataset and a row to read. Failing
    // one, the labels are emptied, so they do not keep the text of an earlier place.
    const bool mostra = !vazio(DBLookupComboBox2->KeyValue()) && Q_LocalEntrega->Active() && !Q_LocalEntrega->IsEmpty();
    // The columns are paired with the labels by index, so both orders must change together. The
    // street is missing here because the combo shows it as its list text.
    for (int i = 0; i < 4; ++i)
        lblLocalEntrega[i]->SetCaption(mostra ? Q_LocalEntrega->FieldByName(QLatin1String(campos[i]))->AsString() : QString());
}

void TF_DigitacaoPedidoDetalhe::CarregaLocalEntrega() {
    if (!MainTable || !MainTable->Active()) return;
    // A saved place 7 gives 1 here, ticks the other-place box, loads all the client's places and
    // then selects 7. An order without a place gives 0 and ticks the main address.
    LOCAL_ENTREGA = vazio(F("SEQUENCIAL_LOCAL_ENTREGA")->Value()) ? 0 : 1;
    AbreLocalEntrega(0);
    MarcaLocalEntrega(LOCAL_ENTREGA == 0);
    // The key is set after the places are loaded, so that the list already holds the place it
    // refers to.
    if (LOCAL_ENTREGA == 1) DBLookupComboBox2->SetKeyValue(F("SEQUENCIAL_LOCAL_ENTREGA")->Value());
    LocalEntregaMostrado();
}

// The two boxes without their handlers: one ticked, the other unticked and closed.
void TF_DigitacaoPedidoDetalhe::MarcaLocalEntrega(bool principal) {
    // The box handlers call this method themselves. With both taken off, ticking a box from here
    // cannot run them again in a loop.
    const auto a = std::exchange(check_enderecoprincipal->OnClick, nullptr);
    const auto b = std::exchange(check_outro->OnClick, nullptr);
    check_enderecoprincipal->SetChecked(principal);
    check_outro->SetChecked(!principal);
    // Just the ticked box stays enabled, so the user changes over by unticking it and the pair is
    // never left with both off.
    check_enderecoprincipal->SetEnabled(principal);
    check_outro->SetEnabled(!principal);
    check_enderecoprincipal->OnClick = a;
    check_outro->OnClick = b;
    DBLookupComboBox2->SetEnabled(!principal);
    B_Local_Entrega->SetEnabled(!principal);
}

// Unticking either box ticks the other: the boxes say main address or another place.
void TF_DigitacaoPedidoDetalhe::check_enderecoprincipalClick(ui::Component&) {
    // Unticking the main address arrives here with false: the other box is ticked, the combo and
    // its search button open, LOCAL_ENTREGA becomes 1 and the places are reloaded with their
    // texts.
    const bool principal = check_enderecoprincipal->Checked();
    MarcaLocalEntrega(principal);
    // A user's untick re-enables the box it leaves, as the other box's effects say.
    check_enderecoprincipal->SetEnabled(principal);
    check_outro->SetEnabled(true);
    LOCAL_ENTREGA = principal ? 0 : 1;
    // The order loses its place number when it goes back to the main address, but only if it is
    // being edited and has one; a record that is just being looked at is left alone.
    if (principal && EmEdicaoOuInsercao() && !F("SEQUENCIAL_LOCAL_ENTREGA")->IsNull()) F("SEQUENCIAL_LOCAL_ENTREGA")->Clear();
    // The key is emptied before the labels are redrawn, since LocalEntregaMostrado blanks them on
    // an empty key.
    if (principal) DBLookupComboBox2->SetKeyValue(QVariant());
    AbreLocalEntrega(0);
    LocalEntregaMostrado();
}

void TF_DigitacaoPedidoDetalhe::check_outroClick(ui::Component&) {
    // The mirror of the main address handler: unticking this box brings the main address back,
    // clears the order's place and empties the combo, while ticking it sets LOCAL_ENTREGA to 1. As
    // there, LOCAL_ENTREGA is settled before the places are reopened.
    const bool outro = check_outro->Checked();
    MarcaLocalEntrega(!outro);
    check_outro->SetEnabled(outro);
    check_enderecoprincipal->SetEnabled(true);
    LOCAL_ENTREGA = outro ? 1 : 0;
    if (!outro) {
        if (EmEdicaoOuInsercao() && !F("SEQUENCIAL_LOCAL_ENTREGA")->IsNull()) F("SEQUENCIAL_LOCAL_ENTREGA")->Clear();
        DBLookupComboBox2->SetKeyValue(QVariant());
    }
    AbreLocalEntrega(0);
    LocalEntregaMostrado();
}

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2CloseUp(ui::Component&) {
    LocalEntregaMostrado();
}

void TF_DigitacaoPedidoDetalhe::DBLookupComboBox2Exit(ui::Component&) {
    LocalEntregaMostrado();
}

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick(ui::Component&) {
    // The search lists the places of the order's client, so it cannot start without one. Focus
    // then goes to the client's edit, or to its panel when the edit cannot take it.
    if (vazio(F("CODIGO_CLIENTE")->Value())) {
        ui::MessageDlg(QStringLiteral("É necessário informar o Cliente!"), ui::mtWarning, {ui::mbOK});
        FocaSePuder(DBEdit4->CanFocus() ? static_cast<ui::Control*>(DBEdit4) : Panel_Cliente);
        return;
    }
    FocaSePuder(DBLookupComboBox2);
    QVariant local;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT L.SEQUENCIAL_LOCAL_ENTREGA \"Local\", L.ENDERECO \"Endereço\", L.NUMERO \"Número\",\n"
                                           "       L.BAIRRO \"Bairro\", L.CIDADE \"Cidade\"\n"
                                           "  FROM VELDA_FIN.LOCAL_ENTREGA L WHERE L.CODIGO_CLIENTE = :CLIENTE"),
                            {{QStringLiteral("CLIENTE"), F("CODIGO_CLIENTE")->Value()}}, 1, local, QString(), pgWordSearch, 3, 1);
    // Leaving the search without a choice keeps the order and the boxes as they were; from here on
    // a place is known and may be written.
    if (vazio(local)) return;
    if (!EmEdicaoOuInsercao()) MainTable->Edit();
    F("SEQUENCIAL_LOCAL_ENTREGA")->SetValue(local);
    LOCAL_ENTREGA = 1;
    // Here the chosen place alone is loaded, where the other callers pass 0 for all. The dataset's
    // current row is therefore the chosen one, which is the row the labels are read from.
    AbreLocalEntrega(local);
    DBLookupComboBox2->SetKeyValue(local);
    DBLookupComboBox2Exit(*DBLookupComboBox2);
}

void TF_DigitacaoPedidoDetalhe::Q_HistoricoReentregaBeforeOpen(data::Dataset&) {
    Q_HistoricoReentrega->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(F("SEQUENCIAL_PEDIDO")->Value());
}

// The re-delivery history shows only for an order delivered again that has reports of it.
void TF_DigitacaoPedidoDetalhe::MostraHistoricoReentrega() {
    // The place page is made active before the history page is hidden, so that the hidden page is
    // not the one on show. Closing the query also drops the rows of the order shown before.
    PageControlEntrega->SetActivePage(TabLocalEntrega);
    TabHistoricoReentrega->SetTabVisible(false);
    Q_HistoricoReentrega->Close();
    // An empty flag reads as 0 and leaves here too, so the history query runs only for orders
    // marked as delivered again.
    if (F("REENTREGA")->AsInteger() != 1) return;
    Q_HistoricoReentrega->Open();
    const bool linhas = !Q_HistoricoReentrega->IsEmpty();
    TabHistoricoReentrega->SetTabVisible(linhas);
    DBGridReentrega->SetVisible(linhas);
    DBGridReentrega->SetEnabled(linhas);
}

// ---- Return note ------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_nota_devClick(ui::Component&) {
    FocaSePuder(DBNotaDevolucao);
    QVariant nota;
    // The search is limited to the company, not to the client: a note of another client can be
    // picked, and the exit check below then refuses it.
    F_PesquisaGlobal5->Open(QString::fromUtf8(kNotasDevolucao) + QStringLiteral(" ORDER BY T.DATA_ENTRADA DESC"),
                            {{QStringLiteral("EMPRESA"), F("CODIGO_EMPRESA")->Value()}}, 1, nota, QString(), pgWordSearch, 3, 4);
    if (AceitaEscolha(nota, "NOTA_DEVOLUCAO")) DBNotaDevolucaoExit(*DBNotaDevolucao);
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoKeyDown(ui::Control& sender, int& key, ui::TShiftState) {
    BotaoDaPesquisa(&sender, b_nota_dev, key);
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit(ui::Component&) {
    // A null note reads as 0, so an order without a return note is not checked, nor is one that is
    // not being edited.
    if (!EmEdicaoOuInsercao() || F("NOTA_DEVOLUCAO")->AsFloat() == 0) return;
    // The shared statement ends after its last condition with a line break and no ORDER BY, so
    // that this check can add conditions and the search can add its sorting. Typed and picked
    // notes thus meet the same rules, with the client's match added here.
    auto Q = abreConsulta(QString::fromUtf8(kNotasDevolucao) +
                              QStringLiteral("   AND T.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND T.CODIGO_CLIENTE = :CLIENTE"),
                          {{"EMPRESA", F("CODIGO_EMPRESA")->Value()},
                           {"NOTA", F("NOTA_DEVOLUCAO")->Value()},
                           {"CLIENTE", F("CODIGO_CLIENTE")->Value()}});
    if (Q->IsEmpty()) {
        // The flag is lowered before the message because Abort raises a silent exception: nothing
        // after it runs, so the description and number are not filled from a refused note.
        NotaDevolucao_Ok = false;
        ui::MessageDlg(QStringLiteral("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente informado neste "
                                      "pedido! Por favor Verifique!"),
                       ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    // The columns are read by the accented aliases of kNotasDevolucao, so renaming a search
    // heading there breaks these reads. Document 1234 of series 1 gives "Nota: 1234 Série: 1".
    F("DESC_ENTRADA_DEV")->SetAsString(QStringLiteral("Nota: ") + Q->FieldByName(QStringLiteral("Documento"))->AsString() +
                                       QStringLiteral(" Série: ") + Q->FieldByName(QStringLiteral("Série"))->AsString());
    F("NRO_NOTA_DEV")->SetValue(Q->FieldByName(QStringLiteral("Documento"))->Value());
    NotaDevolucao_Ok = true;
    VerificaCabecalhoCompleto();
}

// ---- Freight modality -------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::CarregaModalidadeFrete() {
    if (!MainTable || !MainTable->Active()) return;
    // The list depends on the order's company and client, so it has to be loaded again when either
    // changes. Without a client both halves of the statement find no row and the list is empty.
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName(QStringLiteral("EMPRESA"))->SetValue(F("CODIGO_EMPRESA")->Value());
    Q_ModalidadePadrao->ParamByName(QStringLiteral("CLIENTE"))->SetValue(F("CODIGO_CLIENTE")->Value());
    Q_ModalidadePadrao->Open();
    dblkModalidadeFrete->RefreshList();
    // An order that already exists keeps the modality it was saved with; the default below is for
    // a new one.
    if (Q_ModalidadePadrao->IsEmpty() || !Inserindo()) return;
    Q_ModalidadePadrao->First();
    // The sorting puts the client's own modality first, then the company's default; if there is
    // neither, this is the first code of the list.
    F("CODIGO_MODALIDADE_FRETE")->SetValue(Q_ModalidadePadrao->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->Value());
    // This runs before the charge flag is filled because it sets whether the charge box is enabled
    // and zeroes the flag for modalities that cannot be charged.
    dblkModalidadeFreteCloseUp(*dblkModalidadeFrete);
    if (!chkCobrarFrete->Enabled() && chkCobrarFrete->ReadOnly()) return;
    // Only the client's own row can carry a 1 here; the company's half returns 0 in that column.
    // Any other value is brought down to 0.
    F("COBRAR_FRETE_VENDA")
        ->SetAsInteger(Q_ModalidadePadrao->FieldByName(QStringLiteral("COBRAR_FRETE_VENDA"))->AsInteger() == 1 ? 1 : 0);
    cxDBCheckBox1PropertiesChange(*chkCobrarFrete);
}

// Only a freight paid by the sender (0) or by the sender on its own account (3) can be charged to the client.
void TF_DigitacaoPedidoDetalhe::dblkModalidadeFreteCloseUp(ui::Component&) {
    const int modalidade = F("CODIGO_MODALIDADE_FRETE")->AsInteger();
    if (modalidade != 0 && modalidade != 3) {
        // A null flag is written as 0 too, so that the order ends with a definite answer. A flag
        // that is already 0 is left alone, which avoids opening the record for editing without
        // need.
        if (F("COBRAR_FRETE_VENDA")->AsInteger() != 0 || F("COBRAR_FRETE_VENDA")->IsNull()) {
            if (!EmEdicaoOuInsercao()) MainTable->Edit();
            F("COBRAR_FRETE_VENDA")->SetAsInteger(0);
        }
        chkCobrarFrete->SetEnabled(false);
    } else {
        // The box opens again for a chargeable modality, but not on a closed order.
        chkCobrarFrete->SetEnabled(F("FECHADO")->AsInteger() == 0);
    }
    // Called for both outcomes, so that what depends on the charge box follows its new state even
    // when the flag itself did not change.
    cxDBCheckBox1PropertiesChange(*chkCobrarFrete);
}

// ---- Export port ------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_portoClick(ui::Component&) {
    FocaSePuder(DBEdit14);
    QVariant porto;
    F_PesquisaGlobal5->Open(QStringLiteral("SELECT P.SEQUENCIAL_PORTO \"Código\", P.DESCRICAO \"Descrição\", P.UF \"UF\"\n"
                                           "  FROM VELDA_VEN.PORTO P ORDER BY P.DESCRICAO"),
                            1, porto, QString(), pgWordSearch, 1, 2);
    // An accepted port goes through the same exit handler as a typed one, so the description is
    // looked up in one place.
    if (AceitaEscolha(porto, "SEQUENCIAL_PORTO")) DBEdit14Exit(*DBEdit14);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14KeyDown(ui::Control& sender, int& key, ui::TShiftState) {
    BotaoDaPesquisa(&sender, b_porto, key);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(ui::Component&) {
    // The test looks at the edit's text, while the lookup below uses the order's field; an empty
    // edit leaves the description as it is.
    if (DBEdit14->Text().trimmed().isEmpty()) return;
    F("DESCRICAO_PORTO")
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_VEN.PORTO"), QStringLiteral("DESCRICAO"),
                                   QStringLiteral("SEQUENCIAL_PORTO"), F("SEQUENCIAL_PORTO")->Value()));
}

// ---- Remittance client ------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::SpeedButton4Click(ui::Component&) {
    FocaSePuder(DBEdit15);
    // DISTINCT is needed because a client linked to several representatives would otherwise be
    // listed once for each link.
    QString sql = QStringLiteral(
        "SELECT DISTINCT C.CODIGO_CLIENTE \"Código\", E.FANTASIA \"Fantasia\", E.NOME \"Razão Social\", E.CPF_CNPJ \"CNPJ\"\n"
        "  FROM VELDA_FIN.CLIENTE C, VELDA_FIN.CLIENTE_REPRESENTANTE CR, VELDA_VEN.V_ENTIDADE E\n"
        " WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE AND E.ID_ENTIDADE = C.ID_ENTIDADE\n");
    ValoresPesquisa valores;
    // The condition and its value are added together, so :REPRESENTANTE has a value exactly when
    // the statement mentions it. An order without a representative searches all clients that have
    // some link.
    if (!F("CODIGO_REPRESENTANTE")->IsNull()) {
        sql += QStringLiteral("   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND ") +
               QLatin1String(pedido_detalhe::kVinculoAtual) + QLatin1Char('\n');
        valores.emplace_back(QStringLiteral("REPRESENTANTE"), F("CODIGO_REPRESENTANTE")->Value());
    }
    QVariant cliente;
    F_PesquisaGlobal5->Open(sql + QStringLiteral(" ORDER BY E.FANTASIA"), valores, 1, cliente, QString(), pgWordSearch, 3, 2);
    if (AceitaEscolha(cliente, "CODIGO_CLIENTE_REMESSA")) DBEdit15Exit(*DBEdit15);
}

void TF_DigitacaoPedidoDetalhe::DBEdit15KeyDown(ui::Control&, int& key, ui::TShiftState) {
    if (key == VK_F3) SpeedButton4->Click();
}

void TF_DigitacaoPedidoDetalhe::DBEdit15Exit(ui::Component&) {
    // Without a remittance client there is no SEFAZ situation to show, so its panel is hidden and
    // nothing is looked up.
    if (vazio(F("CODIGO_CLIENTE_REMESSA")->Value())) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
        return;
    }
    // A typed code is held to the representative's current links, as in the search. The text of
    // kVinculoAtual is joined to both statements, so the aliases C, CR and E must stay the same in
    // both.
    auto Q = abreConsulta(QStringLiteral("SELECT E.NOME FROM VELDA_FIN.CLIENTE C, VELDA_FIN.CLIENTE_REPRESENTANTE CR,\n"
                                         "       VELDA_VEN.V_ENTIDADE E\n"
                                         " WHERE C.CODIGO_CLIENTE = :REMESSA AND CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE\n"
                                         "   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE AND E.ID_ENTIDADE = C.ID_ENTIDADE\n"
                                         "   AND ") +
                              QLatin1String(pedido_detalhe::kVinculoAtual),
                          {{"REMESSA", F("CODIGO_CLIENTE_REMESSA")->Value()},
                           {"REPRESENTANTE", F("CODIGO_REPRESENTANTE")->Value()}});
    // Both outcomes below write to the order, the name when found and the clearing when not, so
    // the record must be in edit state by here.
    if (!EmEdicaoOuInsercao()) MainTable->Edit();
    if (!Q->IsEmpty()) {
        F("RAZAO_CLIENTE_REMESSA")->SetValue(Q->Fields(0)->Value());
        // The list may be absent, and then the name is filled without asking for the client's
        // SEFAZ situation.
        if (auto* lista = Lista()) lista->ConsultaClienteNotaRemessaSituacaoSEFAZ();
        return;
    }
    ui::MessageDlg(QStringLiteral("Cliente não Encontrado"), ui::mtError, {ui::mbOK});
    // Code and name are cleared together, so a refused client leaves neither behind. Unlike the
    // return note's check there is no Abort, and the exit from the field goes through.
    F("RAZAO_CLIENTE_REMESSA")->Clear();
    F("CODIGO_CLIENTE_REMESSA")->Clear();
    tabRemessaContaOrdemPanelSituacaoSEFAZ->SetVisible(false);
}
