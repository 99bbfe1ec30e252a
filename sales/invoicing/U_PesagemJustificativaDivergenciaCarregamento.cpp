/*
 * Shows the figures of a weight divergence, demands a justification and, once accepted, mails it
 * to the superiors of the user concerned. The caller fills dadosJustificativa before showing the
 * form; FormShow turns it into captions and B_GravarClick reads it again when saving. The kind in
 * tipo splits the path: 'T' only hands the text back in the structure, while any other value
 * updates the loading lists of the weighing and commits. The mail goes last in both cases, so a
 * failed sending cannot undo a stored release.
 */
#include "sales/invoicing/U_PesagemJustificativaDivergenciaCarregamento.h"

#include <cmath>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/net/Email.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

namespace {

// The bodies of the notice, evaluated by the database with the values bound (line breaks are CR).
const char* const kCorpoPesagem =
    "'Em ' || TO_CHAR(:DATA_HORA, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :USUARIO || "
    "', liberou para faturamento o romaneio ' || :ROMANEIO || ' que apresenta uma diferença de pesagem no "
    "Balanção de ' || TO_CHAR(:DIFERENCA, '999999D999') || ' kg. ' || CHR(13) || CHR(13) || "
    "'Peso Balanção:     ' || TO_CHAR(:PESAGEM1, '999999') || ' kg ' || CHR(13) || "
    "'Peso Carregamento: ' || TO_CHAR(:PESAGEM2, '999999D999') || ' kg ' || CHR(13) || CHR(13) || "
    "'Justificativa da liberação: ' || :JUSTIFICATIVA || CHR(13) || CHR(13) || "
    "'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  ' || "
    "'\"Relatório de Divergências Balanção X Carregamento\"'";

// The named binds here and in kCorpoPesagem are filled in EnviaNotificacao: a bind added to one
// text needs its value set in the matching branch there, or in the common part if both texts use
// it. The '99999' masks hold five digits, so weights up to 99999 kg can be printed.
const char* const kCorpoTara =
    "'Em ' || TO_CHAR(:DATA_HORA, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :USUARIO || "
    "', pesou o caminhão ' || :PLACA || ' com diferença de tara referente a última pesagem.' || CHR(13) || CHR(13) || "
    "'Tara Anterior:  ' || TO_CHAR(:PESAGEM1, '99999') || ' kg ' || CHR(13) || "
    "'Data Pesagem:   ' || TO_CHAR(:ULTIMA_PESAGEM, 'dd/mm/yyyy') || CHR(13) || "
    "'Tara Atual:     ' || TO_CHAR(:PESAGEM2, '99999') || ' kg ' || CHR(13) || "
    "'Diferença:      ' || TO_CHAR(:DIFERENCA, '99999') || ' kg ' || CHR(13) || "
    "'Limite Maior:   ' || TO_CHAR(:LIMITE_MAIOR, '99999') || ' kg ' || CHR(13) || "
    "'Limite Menor:   ' || TO_CHAR(:LIMITE_MENOR, '99999') || ' kg ' || CHR(13) || CHR(13) || "
    "'Justificativa da diferença: ' || :JUSTIFICATIVA || CHR(13) || CHR(13) || "
    "'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  ' || "
    "'\"Relatório de Divergências Tara de Caminhões\"'";

// The mail library takes texts of at most 255 characters (the body excepted).
QString Curto(const QString& texto) {
    // Counts UTF-16 units; a shorter text comes back unchanged.
    return texto.left(255);
}

}  // namespace

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_PesagemJustificativaDivergenciaCarregamento")) {
    SetCaption(QStringLiteral("Justificativa Diferença de Peso"));
    SetClientWidth(620);
    SetClientHeight(340);
    B_Gravar = CriaBotaoBarra(this, ToolBar1, QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"),
                              QStringLiteral("Gravar Justificativa"), ui::blGlyphTop);
    ToolBar1->Arrange();
    B_Gravar->OnClick = [this](ui::Component& s) { B_GravarClick(s); };

    // Created in the order they are read on screen: message, titles, values and label take the
    // top, and the memo fills what is left.
    pnlMensagem = new ui::Panel(this, QStringLiteral("pnlMensagem"), this);
    pnlMensagem->SetAlign(ui::alTop);
    pnlMensagem->SetHeight(36);
    pnlMensagem->SetFontStyle(ui::fsBold);
    pnlTitulos = new ui::Panel(this, QStringLiteral("pnlTitulos"), this);
    pnlTitulos->SetAlign(ui::alTop);
    pnlTitulos->SetHeight(24);
    pnlTitulos->SetCaption(QString());
    pnlValores = new ui::Panel(this, QStringLiteral("pnlValores"), this);
    pnlValores->SetAlign(ui::alTop);
    pnlValores->SetHeight(28);
    pnlValores->SetCaption(QString());
    // The cells get no position here; FormResize places them. Title i and value i share an index,
    // which keeps each heading above its figure.
    for (int i = 0; i < 5; ++i) {
        pnlTitulo[i] = new ui::Panel(this, QStringLiteral("pnlTitulo%1").arg(i + 1), pnlTitulos);
        pnlValor[i] = new ui::Panel(this, QStringLiteral("pnlValor%1").arg(i + 1), pnlValores);
        pnlValor[i]->SetFontStyle(ui::fsBold);
    }
    lblJustifique = new ui::Label(this, QStringLiteral("lblJustifique"), this);
    lblJustifique->SetCaption(QStringLiteral("Justifique a diferença para continuar!"));
    lblJustifique->SetAlign(ui::alTop);
    Justificativa = new ui::Memo(this, QStringLiteral("Justificativa"), this);
    Justificativa->SetAlign(ui::alClient);
    Justificativa->SetMaxLength(1020);
    OnResize = [this](ui::Component& s) { FormResize(s); };
    Create();
}

// Reads dadosJustificativa at the moment of showing, so values assigned afterwards do not reach
// the panels.
void TF_PesagemJustificativaDivergenciaCarregamento::FormShow(ui::Component& sender) {
    TF_Single_Form5::FormShow(sender);
    const TDadosJustificativa& d = dadosJustificativa;
    pnlMensagem->SetCaption(d.strMensagem);
    const QString inteiro = QStringLiteral("###,###,##0");
    const QString decimal = QStringLiteral("###,###,##0.000");
    QStringList titulos;
    QList<QString> valores;
    // Tares are shown in whole kilos. In the other kind the loaded weight and the difference keep
    // three decimals, because a loading is summed more finely than the truck scale reading; the
    // scale weight and the limits stay whole.
    if (d.tipo == u'T') {
        titulos = {QStringLiteral("Pesagem Anterior"), QStringLiteral("Pesagem Atual"), QStringLiteral("Diferença"),
                   QStringLiteral("Limite Maior"), QStringLiteral("Limite Menor")};
        for (double v : {d.pesagem1, d.pesagem2, d.diferenca, d.limiteMaior, d.limiteMenor})
            valores << rtl::FormatFloat(inteiro, v);
    } else {
        titulos = {QStringLiteral("Pesagem Caminhão"), QStringLiteral("Peso Carregamento"), QStringLiteral("Diferença"),
                   QStringLiteral("Limite Maior"), QStringLiteral("Limite Menor")};
        valores << rtl::FormatFloat(inteiro, d.pesagem1) << rtl::FormatFloat(decimal, d.pesagem2)
                << rtl::FormatFloat(decimal, d.diferenca) << rtl::FormatFloat(inteiro, d.limiteMaior)
                << rtl::FormatFloat(inteiro, d.limiteMenor);
    }
    // Both branches above must supply exactly five titles and five values in the same order, upper
    // limit before lower, since this loop indexes them without checking.
    for (int i = 0; i < 5; ++i) {
        pnlTitulo[i]->SetCaption(titulos[i]);
        pnlValor[i]->SetCaption(valores[i] + QStringLiteral(" Kg"));
    }
    // Lays the cells out at once instead of waiting for a resize event.
    FormResize(*this);
    if (Justificativa->CanFocus()) Justificativa->SetFocus();
}

// Splits each strip into five columns. The first four get the rounded fifth and the last takes the
// remainder, so the row ends exactly at the edge: a width of 622 gives four cells of 124 and a
// last one of 126, and 618 gives four of 124 and a last one of 122.
void TF_PesagemJustificativaDivergenciaCarregamento::FormResize(ui::Component&) {
    for (ui::Panel* linha : {pnlTitulos, pnlValores}) {
        const int largura = linha->Width();
        const int parte = int(std::lround(largura / 5.0));
        // Titles and values go through the same arithmetic, which keeps the columns aligned.
        ui::Panel** paineis = linha == pnlTitulos ? pnlTitulo : pnlValor;
        for (int i = 0; i < 5; ++i)
            paineis[i]->SetBounds(i * parte, 0, i < 4 ? parte : largura - 4 * parte, linha->Height());
    }
}

// Validates, stores if the kind requires it, accepts the dialog and then notifies. Every refusal
// leaves through Abort before the modal result is set, so the form stays open with the typed text.
void TF_PesagemJustificativaDivergenciaCarregamento::B_GravarClick(ui::Component&) {
    const QString texto = Justificativa->Text();
    // Outer blanks do not count: three letters surrounded by ten spaces are still refused.
    if (texto.trimmed().length() < 10) {
        ui::MessageDlg(QStringLiteral("A justificativa deverá conter pelo menos 10 (Dez) caracteres!"), ui::mtWarning,
                       ui::MsgDlgButtons{ui::mbOK});
        if (Justificativa->CanFocus()) Justificativa->SetFocus();
        rtl::Abort();
    }
    if (dadosJustificativa.tipo == u'T') {
        // A truck's tare is not a loading list's: nothing to store, the caller keeps the text and the
        // superiors are told all the same.
        dadosJustificativa.strJustificativa = texto.trimmed();
        // Set before the notification, so a mail that is skipped or fails does not withdraw the
        // acceptance.
        SetModalResult(ui::mrOk);
        EnviaNotificacao();
        return;
    }
    try {
        data::Query q(&Data_Base());
        // The key is the weighing, not the loading list, so one justification releases all lists
        // weighed together. The date is the database's. The text is stored as typed, whereas the
        // mail carries it trimmed.
        q.SQL().SetText(QStringLiteral(
            "UPDATE VELDA_VEN.ROMANEIO SET DATA_LIBERACAO_PESO = SYSDATE, USUARIO_LIBERACAO_PESO = :USUARIO, "
            "JUSTIFICATIVA_LIBERACAO_PESO = :JUSTIFICATIVA WHERE ID_PESAGEM = :ID_PESAGEM"));
        q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(dadosJustificativa.usuario);
        q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(texto);
        q.ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsFloat(dadosJustificativa.idPesagem);
        q.ExecSQL();
        // The release stands whatever the invoicing that follows does.
        Data_Base().CommitAtOnce();
    } catch (const rtl::EAbort&) {
        // An abort is passed on silently; without this clause the next one would present it as a
        // write error.
        throw;
    } catch (const std::exception& e) {
        // A refused write stores nothing; as a write committed at once it leaves no transaction behind.
        Data_Base().CommitAtOnce();
        ui::MessageDlg(QStringLiteral("Operação Cancelada! Erro ao gravar justificativa. \r") + QString::fromUtf8(e.what()),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        // Skips the acceptance and the mail below, so the clerk can press the button again.
        rtl::Abort();
    }
    // Reached only after the release has been committed.
    SetModalResult(ui::mrOk);
    EnviaNotificacao();
}

// Gathers the mail account, the recipients and the body in three queries, then sends. Missing
// configuration or recipients end it quietly, because the notice is secondary to the justification
// itself.
void TF_PesagemJustificativaDivergenciaCarregamento::EnviaNotificacao() {
    TDadosJustificativa& d = dadosJustificativa;
    data::Query conta(&Data_Base());
    conta.SQL().SetText(QStringLiteral(
        "SELECT SMTP, POP3, MAIL_FATURAMENTO_SAIDA, SENHA_FATURAMENTO, PORTA, POSSUI_CONEXAO_SEGURA_SSL, "
        "UTILIZA_AUTENTICACAO_SERVIDOR FROM VELDA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"));
    conta.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(d.codigoEmpresa);
    conta.Open();
    // A company without a row or with a blank SMTP host sends no notices.
    if (conta.IsEmpty() || conta.FieldByName(QStringLiteral("SMTP"))->AsString().trimmed().isEmpty()) return;

    data::Query destino(&Data_Base());
    // Goes from the user's login to the subordinate record, from there to each superior and to the
    // superior's 'PE' addresses. The joins are inner, so a superior without such an address is
    // left out, and one with two addresses gives two rows.
    destino.SQL().SetText(QStringLiteral(
        "SELECT EE.EMAIL FROM VELDA_RH.FUNCIONARIO_SUBORDINADO FS "
        "JOIN VELDA_RH.FUNCIONARIO SUB ON SUB.CODIGO_FUNCIONARIO = FS.CODIGO_SUBORDINADO "
        "JOIN VELDA_RH.FUNCIONARIO S ON S.CODIGO_FUNCIONARIO = FS.CODIGO_FUNCIONARIO "
        "JOIN VELDA_VEN.ENTIDADE_EMAIL EE ON EE.ID_ENTIDADE = S.ID_ENTIDADE "
        "WHERE SUB.USERNAME = :USUARIO AND EE.TIPO_MAIL = 'PE' ORDER BY S.CODIGO_FUNCIONARIO, EE.ID_ENTIDADE_EMAIL"));
    destino.ParamByName(QStringLiteral("USUARIO"))->SetAsString(d.usuario.trimmed());
    destino.Open();
    QString destinatarios;
    // Each address is followed by a semicolon, the last one included: rows A and B give "A;B;".
    for (; !destino.Eof(); destino.Next())
        destinatarios += destino.FieldByName(QStringLiteral("EMAIL"))->AsString() + QStringLiteral(";");
    if (destinatarios.isEmpty()) return;

    // For kinds other than 'T' this is the first assignment of strJustificativa; after either
    // early return above it keeps what it held before.
    d.strJustificativa = Justificativa->Text().trimmed();
    data::Query corpo(&Data_Base());
    QString assunto;
    // Each branch binds only the names its own text contains. The select from DUAL returns a
    // single row with the finished body, so dates and numbers are formatted by the database.
    if (d.tipo == u'T') {
        corpo.SQL().SetText(QStringLiteral("SELECT ") + QString::fromUtf8(kCorpoTara) + QStringLiteral(" TEXTO FROM DUAL"));
        corpo.ParamByName(QStringLiteral("PLACA"))->SetAsString(d.placa);
        corpo.ParamByName(QStringLiteral("ULTIMA_PESAGEM"))->SetAsDateTime(d.ultimaPesagem);
        corpo.ParamByName(QStringLiteral("LIMITE_MAIOR"))->SetAsFloat(d.limiteMaior);
        corpo.ParamByName(QStringLiteral("LIMITE_MENOR"))->SetAsFloat(d.limiteMenor);
        assunto = QStringLiteral("Divergência de Tara do caminhão ") + d.placa;
    } else {
        corpo.SQL().SetText(QStringLiteral("SELECT ") + QString::fromUtf8(kCorpoPesagem) + QStringLiteral(" TEXTO FROM DUAL"));
        corpo.ParamByName(QStringLiteral("ROMANEIO"))->SetAsString(d.romaneio);
        assunto = QStringLiteral("Liberação Romaneio ") + d.romaneio + QStringLiteral(" com divergência de peso");
    }
    // These six binds occur in both texts and are therefore set once, after the branch.
    corpo.ParamByName(QStringLiteral("DATA_HORA"))->SetAsDateTime(DataHoraServidor());
    corpo.ParamByName(QStringLiteral("USUARIO"))->SetAsString(d.usuario);
    corpo.ParamByName(QStringLiteral("DIFERENCA"))->SetAsFloat(d.diferenca);
    corpo.ParamByName(QStringLiteral("PESAGEM1"))->SetAsFloat(d.pesagem1);
    corpo.ParamByName(QStringLiteral("PESAGEM2"))->SetAsFloat(d.pesagem2);
    corpo.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(d.strJustificativa);
    corpo.Open();
    const QString texto = corpo.FieldByName(QStringLiteral("TEXTO"))->AsString();

    const QString host = conta.FieldByName(QStringLiteral("SMTP"))->AsString();
    const QString endereco = conta.FieldByName(QStringLiteral("MAIL_FATURAMENTO_SAIDA"))->AsString();
    const QString senha = conta.FieldByName(QStringLiteral("SENHA_FATURAMENTO"))->AsString();
    // Only the sending is guarded: an error in the queries above leaves this method as an
    // exception, whereas a mail error ends in the log.
    try {
        // The arguments are positional, with host, address and password each passed more than
        // once, so check the order against the declaration before changing it. The body is the one
        // long text that bypasses Curto.
        net::Enviar(Curto(host), conta.FieldByName(QStringLiteral("POP3"))->AsInteger(), Curto(endereco), Curto(senha),
                    Curto(host), conta.FieldByName(QStringLiteral("PORTA"))->AsInteger(), Curto(endereco), Curto(senha),
                    Curto(endereco), QString(), Curto(destinatarios), Curto(assunto), QString(), texto.toStdWString(),
                    conta.FieldByName(QStringLiteral("UTILIZA_AUTENTICACAO_SERVIDOR"))->AsInteger(),
                    conta.FieldByName(QStringLiteral("POSSUI_CONEXAO_SEGURA_SSL"))->AsInteger(), QStringLiteral("text/plain"),
                    0, 1);
    } catch (const std::exception& e) {
        // The release is stored; the mail that did not go is recorded (the error never holds the password).
        data::Query log(&Data_Base());
        // USER is the database login of the session, which may differ from the usuario named in
        // the mail.
        log.SQL().SetText(QStringLiteral(
            "INSERT INTO VELDA.LOG_VELDA (USUARIO, DATA, FORM, ACTION, OBSERVACAO) "
            "VALUES (USER, SYSDATE, 'F_PesagemJustificativaDivergenciaCarregamento', 'E-mail', :OBSERVACAO)"));
        // The message is cut to 4000 characters, so that a long error text does not make the log
        // entry itself fail.
        log.ParamByName(QStringLiteral("OBSERVACAO"))
            ->SetAsString((QStringLiteral("Falha ao enviar o e-mail de liberação de divergência de peso do(s) romaneio(s) ") +
                           d.romaneio + QStringLiteral(": ") + QString::fromUtf8(e.what()))
                              .left(4000));
        log.ExecSQL();
        Data_Base().CommitAtOnce();
    }
}
