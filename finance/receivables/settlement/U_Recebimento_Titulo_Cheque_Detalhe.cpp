/*
 * Enters or changes one cheque of the settlement, by hand or from a cheque reader on a serial
 * port. The dialog hands over its cheque query, which serves here as MainTable, and sets operacao
 * and mostra_valor before the form shows. FormShow fills in what the settlement lines already know
 * and decides from the configuration which fields may be typed. A packet from the reader and a
 * typed bar code both go through LeCheque, which cuts the code into bank, branch, cheque and
 * account. The exit handlers look up names and check dates and code length, and the base form does
 * the saving.
 */
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <QScopeGuard>

#include "core/U_Arquivos.h"
#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal.h"
#include "core/U_VELDA.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/settlement/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/settlement/U_MontaDetalheRecebimento.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ComPort.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StdCtrls.h"

namespace {
// The ASCII control characters that frame a packet from the reader; the constructor and
// ConfiguraLeitor build the packet limits from them.
const QChar STX(0x02);
const QChar ETX(0x03);

// Keeps the read-only state and the colour in step. CodigoBarraExit later asks ReadOnly to learn
// whether the code could be typed, so the state carries meaning beyond the display.
void Editavel(ui::Control* c, bool sim) {
    c->SetReadOnly(!sim);
    c->SetColor(sim ? ui::clWindow : ui::clBtnFace);
}
}  // namespace

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(
    TF_Recebimento_Titulo_Cheque* owner)
    : TF_DetailGrid2(owner, QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe")), dialogo(owner) {
    SetCaption(QStringLiteral("Detalhe Recebimento Cheque"));
    SetClientWidth(560);
    SetClientHeight(330);
    auto* painel = new ui::Panel(this, QStringLiteral("Panel1"), this);
    painel->SetAlign(ui::alClient);
    painel->SetCaption(QString());
    // The fields are bound to DS_Cheque here, but the source gets its dataset only in FormShow,
    // when MainTable is known.
    const TMontaDetalheRecebimento monta{this, painel, &DS_Cheque};
    int y = 10;
    monta.Rotulo(QStringLiteral("Label1"), QStringLiteral("Banco"), 8, y + 3, 120);
    DBEdit_Banco = monta.Campo(QStringLiteral("DBEdit_Banco"), "CODIGO_BANCO", 132, y, 60);
    b_banco = monta.Botao(QStringLiteral("b_banco"), 194, y);
    DBText_Banco = monta.Texto(QStringLiteral("DBText_Banco"), "BANCO", 222, y + 3, 330);
    y += 26;
    monta.Rotulo(QStringLiteral("Label2"), QStringLiteral("Agência"), 8, y + 3, 120);
    DBEdit_Agencia = monta.Campo(QStringLiteral("DBEdit_Agencia"), "CODIGO_AGENCIA", 132, y, 60);
    monta.Rotulo(QStringLiteral("Label3"), QStringLiteral("Conta"), 204, y + 3, 40);
    DBEdit_Conta = monta.Campo(QStringLiteral("DBEdit_Conta"), "NUMERO_CONTA", 248, y, 90);
    monta.Rotulo(QStringLiteral("Label4"), QStringLiteral("Cheque"), 350, y + 3, 50);
    DBEdit_Cheque = monta.Campo(QStringLiteral("DBEdit_Cheque"), "NUMERO_CHEQUE", 404, y, 90);
    y += 26;
    monta.Rotulo(QStringLiteral("Label5"), QStringLiteral("Valor"), 8, y + 3, 120);
    DBEdit_Valor = monta.Campo(QStringLiteral("DBEdit_Valor"), "VALOR", 132, y, 100);
    monta.Rotulo(QStringLiteral("Label6"), QStringLiteral("Portador"), 244, y + 3, 56);
    DBEdit_Portador = monta.Campo(QStringLiteral("DBEdit_Portador"), "PORTADOR", 304, y, 248);
    y += 26;
    monta.Rotulo(QStringLiteral("Label7"), QStringLiteral("Espécie"), 8, y + 3, 120);
    DBEdit_Especie = monta.Campo(QStringLiteral("DBEdit_Especie"), "CODIGO_ESPECIE", 132, y, 60);
    B_Especie = monta.Botao(QStringLiteral("B_Especie"), 194, y);
    DBText_Especie = monta.Texto(QStringLiteral("DBText_Especie"), "DESCRICAO_ESPECIE", 222, y + 3, 330);
    y += 26;
    monta.Rotulo(QStringLiteral("Label8"), QStringLiteral("Código Barra"), 8, y + 3, 120);
    DBEdit_CodigoBarra = monta.Campo(QStringLiteral("DBEdit_CodigoBarra"), "CODIGO_BARRA", 132, y, 260);
    B_CodigoBarra = monta.Botao(QStringLiteral("B_CodigoBarra"), 394, y);
    Leitor = new ui::Panel(this, QStringLiteral("Leitor"), painel);
    Leitor->SetCaption(QString());
    Leitor->SetBounds(424, y + 3, 15, 15);
    Leitor->SetShowHint(true);
    B_Porta = new ui::SpeedButton(this, QStringLiteral("B_Porta"), painel);
    B_Porta->SetCaption(QStringLiteral("Configurar"));
    B_Porta->SetBounds(446, y - 2, 96, 25);
    y += 26;
    monta.Rotulo(QStringLiteral("Label9"), QStringLiteral("Vencimento Original"), 8, y + 3, 120);
    DBEdit_VencimentoOriginal =
        monta.Campo(QStringLiteral("DBEdit_VencimentoOriginal"), "VENCIMENTO_ORIGINAL", 132, y, 100);
    monta.Rotulo(QStringLiteral("Label10"), QStringLiteral("Vencimento"), 244, y + 3, 70);
    DBEdit_Vencimento = monta.Campo(QStringLiteral("DBEdit_Vencimento"), "VENCIMENTO", 318, y, 100);
    y += 30;
    monta.Rotulo(QStringLiteral("Label11"), QStringLiteral("Cliente"), 8, y, 120);
    DBText_Cliente = monta.Texto(QStringLiteral("DBText_Cliente"), "CODIGO_CLIENTE", 132, y, 70);
    Label_NomeCliente = monta.Rotulo(QStringLiteral("Label_NomeCliente"), QString(), 206, y, 346);
    y += 22;
    Label_Empenho = monta.Rotulo(QStringLiteral("Label_Empenho"), QStringLiteral("Empenho"), 8, y, 120);
    DBText_Empenho = monta.Texto(QStringLiteral("DBText_Empenho"), "CODIGO_EMPENHO", 132, y, 70);
    DBText_DescricaoEmpenho = monta.Texto(QStringLiteral("DBText_DescricaoEmpenho"), "EMPENHO", 206, y, 346);
    FirstTabField = DBEdit_Banco;

    ComPort1 = new ui::TComPort(this, QStringLiteral("ComPort1"));
    ComDataPacket1 = new ui::TComDataPacket(this, QStringLiteral("ComDataPacket1"));
    ComDataPacket1->SetComPort(ComPort1);
    // A packet begins with STX and "<" and ends with ":" and ETX; what the reader sends outside
    // these limits belongs to no packet.
    ComDataPacket1->StartString = QString(STX) + u'<';
    ComDataPacket1->StopString = QStringLiteral(":") + ETX;
    ComDataPacket1->OnPacket = [this](ui::Component&, const QString& pacote) {
        // The port stays open after the form closes, so a cheque may be read while no row is being
        // edited. The flag drops such packets.
        if (aberto) LeCheque(pacote);
    };

    DBEdit_Banco->OnExit = [this](ui::Component&) { BancoExit(); };
    DBEdit_Especie->OnExit = [this](ui::Component&) { EspecieExit(); };
    DBEdit_CodigoBarra->OnExit = [this](ui::Component&) { CodigoBarraExit(); };
    DBEdit_VencimentoOriginal->OnExit = [this](ui::Component&) { VencimentoOriginalExit(); };
    DBEdit_Vencimento->OnExit = [this](ui::Component&) { VencimentoExit(); };
    b_banco->OnClick = [this](ui::Component&) { PesquisaBanco(); };
    B_Especie->OnClick = [this](ui::Component&) { PesquisaEspecie(); };
    B_CodigoBarra->OnClick = [this](ui::Component&) { B_CodigoBarraClick(); };
    B_Porta->OnClick = [this](ui::Component&) { B_PortaClick(); };
    const std::pair<ui::DBEdit*, ui::SpeedButton*> f3[] = {{DBEdit_Banco, b_banco},
                                                           {DBEdit_Especie, B_Especie}};
    for (const auto& [campo, botaoF3] : f3)
        campo->OnKeyDown = [b = botaoF3](ui::Control&, int& key, ui::TShiftState shift) {
            if (key == ui::VK_F3 && shift == 0 && b->Enabled()) {
                key = 0;
                b->Click();
            }
        };
    AtualizaLuz();
}

// Closes the port before the members go, so that no packet reaches a form being destroyed.
// FormClose leaves the port open, and the reader thus stays connected from one cheque to the next.
TF_Recebimento_Titulo_Cheque_Detalhe::~TF_Recebimento_Titulo_Cheque_Detalhe() {
    ComPort1->Close();
}

// Shows the actual state of the port, not the outcome of the last attempt, so it can be called
// after success and failure alike.
void TF_Recebimento_Titulo_Cheque_Detalhe::AtualizaLuz() {
    const bool ativo = ComPort1->Connected();
    Leitor->SetColor(ativo ? ui::clLime : ui::clRed);
    Leitor->SetHint(ativo ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
}

// Sets up the form for each cheque, in this order: base form, dataset, defaults from the first
// settlement data, names, the rule of one cheque for several titles, and last the reader. The
// early returns mean that a step placed at the end does not run in all cases.
void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(ui::Component& sender) {
    TF_DetailGrid2::FormShow(sender);
    aberto = true;
    data::Query& c = *MainTable;
    DS_Cheque.SetDataSet(&c);
    TF_Recebimento_Titulo& tela = dialogo->Tela();
    data::Query& w = tela.Q_Recebimento_Titulo;
    Label_Empenho->SetCaption(LeConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() != 0
                                  ? QStringLiteral("Conta Contábil")
                                  : QStringLiteral("Empenho"));
    // The defaults apply to a new cheque only, and only while the row accepts changes. Customer
    // and EMPENHO come from the current settlement line.
    if (dialogo->operacao == QLatin1String("N") && detalhe::EmEdicao(&c) && w.Active() && !w.IsEmpty()) {
        c.FieldByName(QStringLiteral("CODIGO_CLIENTE"))
            ->SetValue(w.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        c.FieldByName(QStringLiteral("CODIGO_EMPENHO"))
            ->SetValue(w.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->Value());
        c.FieldByName(QStringLiteral("NUMERO_COBRANCA"))->SetAsInteger(0);
        // Proposes the whole sum for the first cheque: lines with nets of 150.00 and 250.00 give
        // 400.00. For a further cheque the value stays for the clerk to enter.
        if (mostra_valor) c.FieldByName(QStringLiteral("VALOR"))->SetAsFloat(dialogo->Q_Total());
    }
    {
        data::Query q(&Data_Base(), "Q_ClienteEmpenho");
        // Two subselects on DUAL give exactly one row even when a code is unknown. Both fields can
        // therefore be read without an IsEmpty test and are null if nothing was found.
        q.SQL().SetText(QStringLiteral(
            "SELECT (SELECT DESCRICAO FROM VELDA_GER.EMPENHO WHERE CODIGO_EMPENHO = :EMPENHO),\n"
            "       (SELECT RAZAO_SOCIAL FROM VELDA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE) FROM DUAL"));
        q.ParamByName(QStringLiteral("EMPENHO"))
            ->SetAsFloat(c.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsFloat());
        q.ParamByName(QStringLiteral("CLIENTE"))
            ->SetAsFloat(c.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat());
        q.Open();
        if (detalhe::EmEdicao(&c)) {
            c.FieldByName(QStringLiteral("EMPENHO"))->SetValue(q.Fields(0)->Value());
            c.FieldByName(QStringLiteral("CLIENTE"))->SetValue(q.Fields(1)->Value());  // the drawer, "Sacado"
        }
        Label_NomeCliente->SetCaption(q.Fields(1)->AsString());
    }
    // One cheque pays several titles: a second cheque may not be started.
    if (w.Active() && w.RecordCount() > 1 && tela.v_total_cheques_inserido >= 1) {
        // A new row is cancelled and the form closed before the reader is set up. Changing the
        // existing cheque remains possible; just the start of another one is switched off.
        if (dialogo->operacao == QLatin1String("N")) {
            c.Cancel();
            dialogo->b_adiciona->SetEnabled(false);
            Close();
            return;
        }
        B_Novo->SetEnabled(false);
    } else {
        dialogo->b_adiciona->SetEnabled(true);
        B_Novo->SetEnabled(true);
    }
    if (!Data_Base().InTransaction()) Data_Base().StartTransaction();
    utiliza_leitor_cheque = LeConfiguracao(QStringLiteral("utiliza_leitor_cheque")).toInt();
    const bool leitor = utiliza_leitor_cheque == 1;
    B_Porta->SetVisible(leitor);
    Leitor->SetVisible(leitor);
    // With a reader these four fields are filled from the code and locked, without one they are
    // typed and the bar code is locked instead.
    for (ui::DBEdit* e : {DBEdit_Banco, DBEdit_Agencia, DBEdit_Conta, DBEdit_Cheque}) Editavel(e, !leitor);
    b_banco->SetEnabled(!leitor);
    if (!leitor) {
        Editavel(DBEdit_CodigoBarra, false);
        B_CodigoBarra->SetEnabled(false);
        return;
    }
    // ConfiguraLeitor has already shown its message when it raises EAbort. The form then stays
    // usable: the bar code is opened for typing, and the button that would open it is not needed.
    try {
        ConfiguraLeitor();
        // Type "L" leaves the code field open all the time. With another type it is locked, and
        // B_CodigoBarra opens it for a single entry.
        const bool digita = Tipo_Leitor == QLatin1String("L");
        Editavel(DBEdit_CodigoBarra, digita);
        B_CodigoBarra->SetEnabled(!digita);
    } catch (const rtl::EAbort&) {
        Editavel(DBEdit_CodigoBarra, true);
        B_CodigoBarra->SetEnabled(false);
    }
    if (DBEdit_CodigoBarra->CanFocus()) DBEdit_CodigoBarra->SetFocus();
}

// Loads the reader settings for the current company and this workstation, whose name is compared
// in upper case. Only type "S" opens the serial port; with another type, or without a row, the
// method returns normally and FormShow goes by Tipo_Leitor.
void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor() {
    try {
        data::Query q(&Data_Base(), "Q_ParametroBalanca");
        q.SQL().SetText(QStringLiteral(
            "SELECT TIPO_LEITOR, PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR,\n"
            "       PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR\n"
            "  FROM VELDA_PCP.PARAMETRO_BALANCA WHERE CODIGO_EMPRESA = :EMPRESA AND ESTACAO = :ESTACAO"));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(EmpresaAtual());
        q.ParamByName(QStringLiteral("ESTACAO"))->SetAsString(NomeComputadorCliente().toUpper());
        q.Open();
        Tipo_Leitor = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO_LEITOR"))->AsString();
        if (q.IsEmpty() || Tipo_Leitor != QLatin1String("S")) return;
        ui::TComPort& p = *ComPort1;
        p.Close();
        p.Port = q.FieldByName(QStringLiteral("PORTA_LEITOR"))->AsString();
        const int baud = q.FieldByName(QStringLiteral("BITS_SEGUNDOS_LEITOR"))->AsInteger();
        // A rate outside the list, such as 57600, is ignored and the port keeps the one it had.
        // The data bits below follow the same rule for values outside 5 to 8.
        if (QList<int>{2400, 4800, 9600, 14400, 19200, 38400}.contains(baud)) p.BaudRate = baud;
        const int bits = q.FieldByName(QStringLiteral("BITS_DADOS_LEITOR"))->AsInteger();
        if (bits >= 5 && bits <= 8) p.DataBits = bits;
        const double parada = q.FieldByName(QStringLiteral("BITS_PARADA_LEITOR"))->AsFloat();
        // 1 and 1.5 are recognised; a different value counts as two stop bits.
        p.StopBits = parada == 1     ? ui::TStopBits::sbOneStopBit
                     : parada == 1.5 ? ui::TStopBits::sbOne5StopBits
                                     : ui::TStopBits::sbTwoStopBits;
        const QString paridade = q.FieldByName(QStringLiteral("PARIDADE_LEITOR"))->AsString();
        // A text not listed here ends as space parity, whereas an unknown flow control further
        // down leaves the port's setting unchanged.
        p.Parity = paridade == QLatin1String("Nenhum")   ? ui::TParityBits::prNone
                   : paridade == QLatin1String("Par")    ? ui::TParityBits::prEven
                   : paridade == QStringLiteral("Ímpar") ? ui::TParityBits::prOdd
                   : paridade == QLatin1String("Marca")  ? ui::TParityBits::prMark
                                                         : ui::TParityBits::prSpace;
        const QString fluxo = q.FieldByName(QStringLiteral("CONTROLE_FLUXO_LEITOR"))->AsString();
        if (fluxo == QLatin1String("Nenhum"))
            p.FlowControl = ui::TFlowControl::fcNone;
        else if (fluxo == QLatin1String("Hardware"))
            p.FlowControl = ui::TFlowControl::fcHardware;
        else if (fluxo == QLatin1String("Software"))
            p.FlowControl = ui::TFlowControl::fcSoftware;
        ComDataPacket1->StartString = QString(STX) + u'<';
        ComDataPacket1->StopString = QStringLiteral(":") + ETX;
        p.Open();
        AtualizaLuz();
    } catch (const rtl::EAbort&) {
        // Caught ahead of the general handler so that a silent abort is not reported as a port
        // problem. Other errors show the message once and are turned into EAbort, which FormShow
        // answers by allowing the code to be typed.
        throw;
    } catch (const std::exception&) {
        AtualizaLuz();
        ui::MessageDlg(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\r"
                                      "Verifique as suas configurações no cadastro de parâmetros ou no botão "
                                      "\"Leitor\" desta Tela!"),
                       ui::mtError, {ui::mbOK});
        throw rtl::EAbort();
    }
}

// The port is closed before its settings are changed and opened again afterwards. A failure brings
// no message; the light shows whether the reader is connected.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick() {
    try {
        if (ComPort1->Connected()) ComPort1->Close();
        ui::ConfiguraPorta(*ComPort1);
        if (!ComPort1->Connected()) ComPort1->Open();
    } catch (const std::exception&) {
    }
    AtualizaLuz();
}

// Cuts the cleaned code at fixed positions counted from 0: bank 0 to 2, branch 3 to 6, cheque 11
// to 16, account 23 to 28. From 123456780180001235500009876541 come bank 123, branch 4567, cheque
// 000123 and account 987654. The remaining characters are kept in CODIGO_BARRA only. A code that
// is too short raises no error here, as mid returns a shorter or empty text.
void TF_Recebimento_Titulo_Cheque_Detalhe::LeCheque(const QString& texto) {
    data::Query& c = *MainTable;
    try {
        const QString limpo = RemoveCaracteresInvalidos(texto);
        if (!detalhe::EmEdicao(&c)) c.Edit();
        c.FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsString(limpo.mid(0, 3));
        // A value set by code does not trigger OnExit, so the bank's name is looked up here.
        BancoExit();
        c.FieldByName(QStringLiteral("CODIGO_AGENCIA"))->SetAsString(limpo.mid(3, 4));
        c.FieldByName(QStringLiteral("NUMERO_CHEQUE"))->SetAsString(limpo.mid(11, 6));
        // The account as the CMC-7 carries it, without its check digit.
        c.FieldByName(QStringLiteral("NUMERO_CONTA"))->SetAsString(limpo.mid(23, 6));
        c.FieldByName(QStringLiteral("CODIGO_BARRA"))->SetAsString(limpo);
        // Moves on to the due date, which the code does not contain.
        if (DBEdit_VencimentoOriginal->Enabled() && DBEdit_VencimentoOriginal->CanFocus())
            DBEdit_VencimentoOriginal->SetFocus();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        ui::MessageDlg(QStringLiteral("Erro na leitura do cheque!"), ui::mtError, {ui::mbOK});
    }
}

// Opens the locked field for one entry; CodigoBarraExit locks it again.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick() {
    Editavel(DBEdit_CodigoBarra, true);
    if (DBEdit_CodigoBarra->CanFocus()) DBEdit_CodigoBarra->SetFocus();
}

// With a reader configured and the field open, the typed code is split just like a packet. The
// length is checked afterwards, and false means that the focus went back to the field.
bool TF_Recebimento_Titulo_Cheque_Detalhe::CodigoBarraExit() {
    data::Query& c = *MainTable;
    if (utiliza_leitor_cheque == 1 && !DBEdit_CodigoBarra->ReadOnly())
        LeCheque(c.FieldByName(QStringLiteral("CODIGO_BARRA"))->AsString());
    const QString codigo =
        RemoveCaracteresInvalidos(c.FieldByName(QStringLiteral("CODIGO_BARRA"))->AsString());
    // Only a new cheque is checked, and an empty code is accepted. The count is made on the
    // cleaned text: 30 characters pass, 29 or 31 are refused.
    if (c.State() == data::dsInsert && !codigo.isEmpty() && codigo.size() != 30) {
        ui::MessageDlg(QStringLiteral("Quantidade de caracteres inválida para o código de barras !"),
                       ui::mtError, {ui::mbOK});
        if (DBEdit_CodigoBarra->CanFocus()) DBEdit_CodigoBarra->SetFocus();
        return false;
    }
    // An enabled button means the field was opened for one entry only, so it is locked again. With
    // type "L" the button is disabled and the field stays open.
    if (B_CodigoBarra->Enabled()) Editavel(DBEdit_CodigoBarra, false);
    return true;
}

// Refreshes the bank's name beside its code. An unknown code empties the name and is not refused
// here; outside an edit the row is left untouched.
void TF_Recebimento_Titulo_Cheque_Detalhe::BancoExit() {
    data::Query& c = *MainTable;
    data::Query q(&Data_Base(), "Q_Banco");
    q.SQL().SetText(QStringLiteral("SELECT NOME FROM VELDA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO"));
    q.ParamByName(QStringLiteral("BANCO"))
        ->SetAsFloat(c.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsFloat());
    q.Open();
    if (detalhe::EmEdicao(&c))
        c.FieldByName(QStringLiteral("BANCO"))->SetValue(q.IsEmpty() ? QVariant() : q.Fields(0)->Value());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::PesquisaBanco() {
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(
        QStringLiteral("SELECT NOME \"Banco\", CODIGO_BANCO \"Código\" FROM VELDA_FIN.BANCO\n"
                       " WHERE UPPER(NOME) LIKE :WordSearch ORDER BY NOME"));
    // The code is the second column of this search, while the first shows the name the clerk looks
    // for.
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (!codigo.isValid() || codigo.isNull()) return;
    data::Query& c = *MainTable;
    // A row that is only being viewed must be put into edit state before the chosen code can be
    // stored.
    if (!detalhe::EmEdicao(&c)) c.Edit();
    c.FieldByName(QStringLiteral("CODIGO_BANCO"))->SetAsFloat(codigo.toDouble());
    BancoExit();
    if (DBEdit_Banco->CanFocus()) DBEdit_Banco->SetFocus();
}

// MIN without grouping returns one row even for an unknown code, so the field can be read directly
// and is null then. BancoExit has no such aggregate and needs its IsEmpty test.
void TF_Recebimento_Titulo_Cheque_Detalhe::EspecieExit() {
    data::Query& c = *MainTable;
    data::Query q(&Data_Base(), "Q_Especie");
    q.SQL().SetText(QStringLiteral(
        "SELECT MIN(DESCRICAO) FROM VELDA_FIN.ESPECIE_TITULO WHERE CODIGO_ESPECIE = :ESPECIE"));
    q.ParamByName(QStringLiteral("ESPECIE"))
        ->SetAsString(c.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->AsString());
    q.Open();
    if (detalhe::EmEdicao(&c))
        c.FieldByName(QStringLiteral("DESCRICAO_ESPECIE"))->SetValue(q.Fields(0)->Value());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::PesquisaEspecie() {
    data::Query& q = *F_PesquisaGlobal->Query;
    q.Close();
    q.SQL().SetText(QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_ESPECIE \"Código\" FROM VELDA_FIN.ESPECIE_TITULO\n"
        " ORDER BY DESCRICAO"));
    F_PesquisaGlobal->ResultField = 2;
    // The statement has no :WordSearch parameter, so the list is opened without the word search.
    F_PesquisaGlobal->WordSearch = false;
    QVariant codigo;
    F_PesquisaGlobal->Open(codigo);
    if (!codigo.isValid() || codigo.isNull()) return;
    data::Query& c = *MainTable;
    if (!detalhe::EmEdicao(&c)) c.Edit();
    c.FieldByName(QStringLiteral("CODIGO_ESPECIE"))->SetAsString(codigo.toString());
    EspecieExit();
}

// Acts on a new cheque only, so that an older one whose date has passed can still be changed. Only
// the dates are compared: on 10 March the 10th is accepted and the 9th refused.
bool TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoOriginalExit() {
    data::Query& c = *MainTable;
    if (c.State() != data::dsInsert) return true;
    data::Field* f = c.FieldByName(QStringLiteral("VENCIMENTO_ORIGINAL"));
    if (!f->IsNull() && f->AsDateTime().date() < AgoraLocal().date()) {
        ui::MessageDlg(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"), ui::mtError,
                       {ui::mbOK});
        if (DBEdit_VencimentoOriginal->CanFocus()) DBEdit_VencimentoOriginal->SetFocus();
        return false;
    }
    // Each exit from the original date overwrites VENCIMENTO, an empty date included. A differing
    // due date therefore has to be entered after this field.
    c.FieldByName(QStringLiteral("VENCIMENTO"))->SetValue(f->Value());
    return true;
}

// Unlike the check of the original date, this one applies to existing cheques as well. An empty
// date passes.
void TF_Recebimento_Titulo_Cheque_Detalhe::VencimentoExit() {
    data::Field* f = MainTable->FieldByName(QStringLiteral("VENCIMENTO"));
    if (!f->IsNull() && f->AsDateTime().date() < AgoraLocal().date()) {
        ui::MessageDlg(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"), ui::mtError,
                       {ui::mbOK});
        if (DBEdit_Vencimento->CanFocus()) DBEdit_Vencimento->SetFocus();
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::Grava() {
    // The cheque is committed when saved, in a goods return as well: "&Cancela" of the dialog deletes it
    // again.
    TF_DetailGrid2::Grava();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_GravaClick(ui::Component& sender) {
    TF_DetailGrid2::B_GravaClick(sender);
    // The customer's name is a plain label, not bound to the dataset, so it has to be emptied by
    // hand once the base form has saved.
    Label_NomeCliente->SetCaption(QString());
}

// Starting another cheque from within this form counts as adding, even if the form was opened to
// change one. Both flags are set before the base handler runs, so the lines' total is not proposed
// a second time.
void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick(ui::Component& sender) {
    dialogo->operacao = QStringLiteral("N");
    mostra_valor = false;
    TF_DetailGrid2::B_NovoClick(sender);
    Label_NomeCliente->SetCaption(QString());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormClose(ui::Component& sender, ui::TCloseAction& action) {
    // Cleared before the early return, so that packets are dropped after closing in a goods return
    // too. In that case the base form's close handling is skipped.
    aberto = false;
    if (dialogo->Tela().devolucao) return;
    TF_DetailGrid2::FormClose(sender, action);
}
