/*
 * Checks the customers of a loading list's orders against the SEFAZ register and shows the outcome
 * as a coloured text table. gerenciaConsultaClienteSefaz stores the list number and opens the form
 * modally when the orders' categories call for a check; activating the form then runs
 * VerificaClientesRomaneio. That loop takes one row at a time, consults SEFAZ where needed, writes
 * the situation to the order and the history to the customer, and adds a table line. The outcome
 * is left in `bloqueado` and `sMsg`, which are reset at the start of each run.
 */
#include "sales/invoicing/U_ConsultaClienteSefaz.h"

#include <QStringList>

#include "core/U_Biblioteca.h"
#include "core/U_DataModule_Library.h"
#include "platform/data/Database.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/StdCtrls.h"
#include "sales/invoicing/U_SEFAZ.h"
#include "platform/rtl/Relogio.h"

// The columns are 8, 31, 17 and 12 characters wide. The title and the row texts built in
// VerificaClientesRomaneio are padded to the same widths, so a change here has to be repeated
// there.
const QString TF_ConsultaClienteSefaz::kSeparador =
    QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString TF_ConsultaClienteSefaz::kTitulo =
    QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");

namespace {

// Goes through qint64 because QString::number on a double switches to exponent form for large
// values: 12345678 would print as 1.23457e+07. Any fraction is dropped.
QString Inteiro(double valor) {
    return QString::number(qint64(valor));
}

// One write, committed at once unless the caller holds an explicit transaction.
void Executa(data::Query& Q) {
    // With no outer transaction each write stands by itself, so what was recorded for one order
    // remains when a later order fails.
    Q.ExecSQL();
    Data_Base().CommitAtOnce();
}

}  // namespace

// Builds the controls in code: the top panel takes a fixed strip and the result box fills the
// rest. The consultation is hooked to activation, so opening the form is enough to start it.
TF_ConsultaClienteSefaz::TF_ConsultaClienteSefaz(ui::Component* owner, const QString& name)
    : TF_Single_Form5(owner, name) {
    SetCaption(QStringLiteral("Consulta Cliente Sefaz"));
    SetBorderStyle(ui::bsDialog);
    SetBorderIcons(ui::biSystemMenu);
    SetClientWidth(640);
    SetClientHeight(420);

    pnlTopo = new ui::Panel(this, QStringLiteral("pnlTopo"), this);
    pnlTopo->SetAlign(ui::alTop);
    pnlTopo->SetHeight(48);
    pnlTopo->SetBevelOuter(ui::bvNone);
    lblConsultandoRomaneio = new ui::Label(this, QStringLiteral("lblConsultandoRomaneio"), pnlTopo);
    lblConsultandoRomaneio->SetBounds(8, 4, 400, 13);
    lblConsultandoRomaneio->SetFontStyle(ui::fsBold);
    barraProgressoConsulta = new ui::ProgressBar(this, QStringLiteral("barraProgressoConsulta"), pnlTopo);
    barraProgressoConsulta->SetBounds(8, 22, 624, 18);

    redtResultado = new ui::RichEdit(this, QStringLiteral("redtResultado"), this);
    redtResultado->SetAlign(ui::alClient);
    redtResultado->SetReadOnly(true);
    redtResultado->SetScrollBars(ui::ssVertical);
    // The result is a table: a fixed-pitch font keeps its columns.
    ui::Font fonte = redtResultado->Font();
    fonte.Name = QStringLiteral("Courier New");
    fonte.Size = 9;
    redtResultado->SetFont(fonte);

    SEFAZ = new TF_SEFAZ(this);
    OnActivate = [this](ui::Component& s) { FormActivate(s); };
}

TF_ConsultaClienteSefaz::~TF_ConsultaClienteSefaz() = default;

// Clears what an earlier showing left behind, so that the table filled on activation starts from
// an empty box.
void TF_ConsultaClienteSefaz::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    barraProgressoConsulta->SetPosition(0);
    lblConsultandoRomaneio->SetCaption(QString());
    LimpaResultado();
}

void TF_ConsultaClienteSefaz::FormActivate(ui::Component&) {
    executaConsultaSefaz();
}

void TF_ConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    // Stored before ShowModal because the activation handler receives no list number and reads it
    // from this field.
    romaneioConsulta = romaneio;
    // When no check is required the form never opens, so `bloqueado` is set to false here instead
    // of keeping the result of a previous list.
    if (RomaneioExigeConsulta(romaneio))
        ShowModal();
    else
        bloqueado = false;
}

void TF_ConsultaClienteSefaz::executaConsultaSefaz() {
    VerificaClientesRomaneio(romaneioConsulta);
}

// Sums the consultation flag over the list's orders; a single order with a positive flag is enough
// to require the check. An order without a category, or whose category has no value, counts as 1
// through the LEFT JOIN and NVL: flags 0, 0 and null add up to 1, so the list is consulted.
bool TF_ConsultaClienteSefaz::RomaneioExigeConsulta(double romaneio) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_ExigeConsulta"));
    Q.SQL().Add(QStringLiteral("SELECT SUM(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ, 1)) TOTAL"));
    Q.SQL().Add(QStringLiteral("  FROM VELDA_VEN.PEDIDO P"));
    Q.SQL().Add(
        QStringLiteral("  LEFT JOIN VELDA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
                       "P.SEQUENCIAL_CATEGORIA_PEDIDO"));
    Q.SQL().Add(QStringLiteral(" WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"));
    Q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    Q.Open();
    return Q.FieldByName(QStringLiteral("TOTAL"))->AsFloat() > 0;
}

// The latest history row decides: rows come newest first, the higher id wins between equal dates,
// and only the first is read. A customer with no history gets "N".
QString TF_ConsultaClienteSefaz::TipoBloqueioAtual(double cliente) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_Bloqueio"));
    Q.SQL().Add(QStringLiteral("SELECT TIPO FROM VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE"));
    Q.SQL().Add(QStringLiteral(" WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    Q.SQL().Add(QStringLiteral(" ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"));
    Q.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    Q.Open();
    return Q.Eof() ? QStringLiteral("N") : Q.FieldByName(QStringLiteral("TIPO"))->AsString();
}

void TF_ConsultaClienteSefaz::RegistraOcorrenciaConsulta(double cliente, const QString& cgc,
                                                         const QString& xml) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_Ocorrencia"));
    Q.SQL().Add(QStringLiteral(
        "INSERT INTO VELDA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA,"));
    Q.SQL().Add(QStringLiteral(
        "  TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO)"));
    Q.SQL().Add(
        QStringLiteral("VALUES (VELDA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'Z', 0,"));
    Q.SQL().Add(QStringLiteral("  'Consulta Automática Sefaz', SYSDATE, USER, :NOME_ARQUIVO, :ARQUIVO)"));
    Q.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    // An empty reply is stored as nulls. The types are set explicitly because a cleared parameter
    // has no value from which its type could be taken.
    if (xml.isEmpty()) {
        Q.ParamByName(QStringLiteral("NOME_ARQUIVO"))->SetDataType(data::ftString);
        Q.ParamByName(QStringLiteral("NOME_ARQUIVO"))->Clear();
        Q.ParamByName(QStringLiteral("ARQUIVO"))->SetDataType(data::ftMemo);
        Q.ParamByName(QStringLiteral("ARQUIVO"))->Clear();
    } else {
        // The file name carries the workstation's date.
        const QDate hoje = (RelogioLocal ? RelogioLocal() : rtl::AgoraLocal()).date();
        // For a `cgc` of 12345678000199 on 5 March 2024 the name is 1234567800019905032024.xml.
        Q.ParamByName(QStringLiteral("NOME_ARQUIVO"))
            ->SetAsString(cgc + hoje.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml"));
        // Kept as lines, each ended by a carriage return and line feed.
        QString texto = xml;
        // Line ends are first reduced to a single line feed, with the CR LF pair replaced before
        // the lone CR; in the other order each pair would become two breaks. One final break is
        // removed because the join below adds its own: "a\nb\n" and "a\r\nb" both end as
        // "a\r\nb\r\n".
        texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (texto.endsWith(QLatin1Char('\n'))) texto.chop(1);
        Q.ParamByName(QStringLiteral("ARQUIVO"))
            ->SetAsMemo(texto.split(QLatin1Char('\n')).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    }
    Executa(Q);
}

// The inserted row has type 'B', the value VerificaClientesRomaneio looks for through
// TipoBloqueioAtual. Once it is the customer's newest row, a further order of the same customer in
// the list is reported as blocked without another consultation.
void TF_ConsultaClienteSefaz::RegistraBloqueioSefaz(double cliente) {
    data::Query Q(&Data_Base(), QStringLiteral("Q_RegistraBloqueio"));
    Q.SQL().Add(QStringLiteral(
        "INSERT INTO VELDA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO,"));
    Q.SQL().Add(QStringLiteral("  CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)"));
    Q.SQL().Add(
        QStringLiteral("VALUES (VELDA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - "
                       "INATIVO NA SEFAZ',"));
    Q.SQL().Add(QStringLiteral("  'B', :CODIGO_CLIENTE, USER, 7)"));
    Q.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(cliente);
    Executa(Q);
}

void TF_ConsultaClienteSefaz::GravaSituacaoSefazPedido(double pedido, int tipoConsulta,
                                                       const QString& situacao) {
    // The column comes from code: the order's customer or its remittance customer.
    const QString coluna =
        tipoConsulta == 2 ? QStringLiteral("SITUACAO_SEFAZ_REMESSA") : ColunaSituacaoCliente();
    data::Query Q(&Data_Base(), QStringLiteral("Q_SituacaoPedido"));
    // A column name cannot be a bound parameter, so it is joined into the text; the situation and
    // the order number are bound.
    Q.SQL().Add(QStringLiteral("UPDATE VELDA_VEN.PEDIDO SET ") + coluna + QStringLiteral(" = :SITUACAO"));
    Q.SQL().Add(QStringLiteral(" WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"));
    Q.ParamByName(QStringLiteral("SITUACAO"))->SetAsString(situacao);
    Q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Executa(Q);
}

void TF_ConsultaClienteSefaz::LimpaResultado() {
    redtResultado->Clear();
}

void TF_ConsultaClienteSefaz::AdicionaLinhaResultado(const QString& linha, int cor) {
    // The caret moves to the end before the attributes are set, so that the colour applies to the
    // line about to be added and not to text already in the table.
    redtResultado->SetSelStart(redtResultado->GetTextLen());
    redtResultado->SelAttributes.Color = cor;
    redtResultado->SelAttributes.Style = 0;
    redtResultado->Lines().Add(linha);
}

// Adds one entry per blocked row, separated by a carriage return: customers 15 and 27 give
// "15\r27", and a customer with two orders in the list appears twice.
void TF_ConsultaClienteSefaz::Bloqueia(double cliente) {
    bloqueado = true;
    sMsg = sMsg.isEmpty() ? Inteiro(cliente) : sMsg + QLatin1Char('\r') + Inteiro(cliente);
}

void TF_ConsultaClienteSefaz::VerificaClientesRomaneio(double romaneio) {
    bloqueado = false;
    sMsg.clear();
    data::Query Q(&Data_Base(), QStringLiteral("Q_Clientes"));
    Q.SQL().SetText(SqlClientes());
    Q.ParamByName(QStringLiteral("ROMANEIO"))->SetAsFloat(romaneio);
    Q.Open();
    if (Q.Eof()) {
        redtResultado->SetText(QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"));
        return;
    }
    // The number of steps is read from the TOTAL column of the first row, so the query has to
    // return it along with the orders.
    barraProgressoConsulta->SetMax(Q.FieldByName(QStringLiteral("TOTAL"))->AsInteger());
    lblConsultandoRomaneio->SetCaption(QStringLiteral("Consultando o Romaneio... ") + Inteiro(romaneio));
    AdicionaLinhaResultado(kSeparador, ui::clBlack);
    AdicionaLinhaResultado(kTitulo, ui::clBlack);
    AdicionaLinhaResultado(kSeparador, ui::clBlack);

    for (Q.First(); !Q.Eof(); Q.Next()) {
        // Stepped before any of the branches, so rows that leave through `continue` also move the
        // bar.
        barraProgressoConsulta->StepBy(1);
        const double pedido = Q.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsFloat();
        const int tipoConsulta = Q.FieldByName(QStringLiteral("TIPO_CONSULTA"))->AsInteger();
        const double empresa = Q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        const double cliente = Q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat();
        const QString cgc = Q.FieldByName(QStringLiteral("CGC"))->AsString();
        const QString uf = Q.FieldByName(QStringLiteral("UF"))->AsString();
        // Fills the first two columns: 8 for the order, then 8 + 1 + 22 = 31 for customer code,
        // dash and name. Longer names are cut at 22 characters to keep the bars aligned, while the
        // numbers are only padded.
        const QString prefixo =
            QLatin1Char('|') + Inteiro(pedido).rightJustified(8) + QLatin1Char('|') +
            Inteiro(cliente).rightJustified(8) + QLatin1Char('-') +
            Q.FieldByName(QStringLiteral("NOME_FANTASIA"))->AsString().leftJustified(22, u' ', true) +
            QLatin1Char('|');

        // A customer already blocked is not consulted, and neither the order's situation nor the
        // customer's history is written; the row still counts as blocked in the result.
        if (TipoBloqueioAtual(cliente) == QLatin1String("B")) {
            AdicionaLinhaResultado(prefixo + QStringLiteral(" NAO CONSULTADO  |     SIM    |"), ui::clRed);
            Bloqueia(cliente);
            continue;
        }
        // Only type "J" goes to the register. Other customers have their order marked "H" straight
        // away, with no occurrence recorded.
        if (Q.FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QLatin1String("J")) {
            GravaSituacaoSefazPedido(pedido, tipoConsulta, QStringLiteral("H"));
            AdicionaLinhaResultado(prefixo + LinhaPessoaFisica(), ui::clGreen);
            continue;
        }
        // The try is inside the loop, so an exception in the consultation or in one of the writes
        // ends that order's turn and the next order is still processed.
        try {
            const int resultado = SEFAZ->ConsultaCNPJ(empresa, cgc, uf);
            // Copied right after the call because the same SEFAZ object serves every row and its
            // reply belongs to the last consultation.
            const QString xml = SEFAZ->XMLCadastro.XML;
            if (resultado == 0) {
                RegistraOcorrenciaConsulta(cliente, cgc, xml);
                GravaSituacaoSefazPedido(pedido, tipoConsulta, QStringLiteral("H"));
                AdicionaLinhaResultado(prefixo + QStringLiteral(" HABILITADO      |     NÃO    |"),
                                       ui::clGreen);
            } else if (resultado == 1) {
                RegistraOcorrenciaConsulta(cliente, cgc, xml);
                RegistraBloqueioSefaz(cliente);
                GravaSituacaoSefazPedido(pedido, tipoConsulta, QStringLiteral("B"));
                AdicionaLinhaResultado(prefixo + QStringLiteral(" BLOQUEADO       |     SIM    |"),
                                       ui::clRed);
                Bloqueia(cliente);
            } else if (!SEFAZ->XMLCadastro.SituacaoRetorno.isEmpty()) {
                // The register answered with another status (no taxpayer in that state).
                RegistraOcorrenciaConsulta(cliente, cgc, xml);
                GravaSituacaoSefazPedido(pedido, tipoConsulta, QStringLiteral("H"));
                AdicionaLinhaResultado(prefixo + QStringLiteral(" ISENTO          |     NÃO    |"),
                                       ui::clGreen);
            } else {
                // No reply at all: nothing is recorded as a consultation, the order stays not consulted.
                GravaSituacaoSefazPedido(pedido, tipoConsulta, QStringLiteral("N"));
                AdicionaLinhaResultado(prefixo + QStringLiteral(" NAO CONSULTADO  |     NÃO    |"),
                                       ui::clRed);
            }
        } catch (const std::exception&) {
            AdicionaLinhaResultado(QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), ui::clRed);
        }
    }
    AdicionaLinhaResultado(kSeparador, ui::clBlack);
}
