/*
 * Warns that an account's range of slip numbers is ending or has ended. The check reads the
 * counter in use and the end of the range in one query, sets the caller's flag and hands the
 * finished text lines to a callback, so it knows nothing of how they are shown. The form is one
 * way to show them: a red message that starts out empty and is filled by whoever opens it, above a
 * fixed note.
 */
#include "sales/notes/slips/U_MensagemNossoNumero.h"

#include "core/U_DataModule_Library.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/StdCtrls.h"

TF_MensagemNossoNumero::TF_MensagemNossoNumero(ui::Component* owner)
    : TF_Single_Form5(owner, QStringLiteral("F_MensagemNossoNumero")) {
    SetCaption(QStringLiteral("Limite da Faixa de Nosso Número atingido ..."));
    SetClientWidth(520);
    SetClientHeight(256);
    // Every label has the same left edge and width: 12 + 496 + 12 gives the client width of 520.
    // Only the name, top and height vary.
    auto rotulo = [this](const QString& nome, int y, int altura) {
        auto* l = new ui::Label(this, nome, this);
        l->SetBounds(12, y, 496, altura);
        return l;
    };
    lblMensagem = rotulo(QStringLiteral("lblMensagem"), 48, 96);  // up to six lines of the message
    lblMensagem->SetWordWrap(true);
    lblMensagem->SetFontColor(ui::clRed);
    lblMensagem->SetFontStyle(ui::fsBold);
    // One sentence runs across the three labels, which is why the first two captions end in a
    // space and without a full stop.
    lblObservacao1 = rotulo(QStringLiteral("lblObservacao1"), 156, 15);
    lblObservacao1->SetCaption(QStringLiteral("Observação: Caso não deseje visualizar esta mensagem até que se atualize "));
    lblObservacao2 = rotulo(QStringLiteral("lblObservacao2"), 172, 15);
    lblObservacao2->SetCaption(QStringLiteral("a Faixa de números válidos, acesse o cadastro de Contas Correntes "));
    lblObservacao3 = rotulo(QStringLiteral("lblObservacao3"), 188, 15);
    lblObservacao3->SetCaption(QStringLiteral("e desmarque a opção de \"Exibir aviso de término da faixa\"."));
    btnOk = new ui::Button(this, QStringLiteral("btnOk"), this);
    btnOk->SetCaption(QStringLiteral("&Ok"));
    btnOk->SetBounds(216, 218, 88, 28);
    btnOk->OnClick = [this](ui::Component&) { Close(); };
}

void VerificaFaixaNossoNumero(const QVariant& CodigoBanco, const QVariant& SeqContaCorrente, bool& acabou,
                              const std::function<void(const QStringList& linhas)>& exibe) {
    acabou = false;
    data::Query q(&Data_Base(), QStringLiteral("Q_FaixaNN"));
    // The end of the range comes from the account in both numberings; only the counter changes
    // source: the bank's for B or null, the account's for any other type. The inner joins also
    // require the account to belong to an agency of the given bank, otherwise no row comes back.
    q.SQL().SetText(QStringLiteral(
        "SELECT /*PRG# 4493*/ NVL(B.TIPO_NUMERACAO_BOLETO, 'B') TIPO_NUMERACAO_BOLETO,\n"
        "       NVL(DECODE(NVL(B.TIPO_NUMERACAO_BOLETO, 'B'), 'B', B.NUMERO_BOLETO, C.NUMERO_BOLETO), 0) NUMERO_BOLETO,\n"
        "       B.NOME NOME_BANCO, C.NUMERO_CONTA || '-' || C.DIGITO || '(' || C.NOME || ')' NOME_CONTA,\n"
        "       C.NOSSO_NUMERO_INI, C.NOSSO_NUMERO_FIM, C.FLAG_MENSAGEM, C.QUANTIDADE_RESTA_MSG\n"
        "  FROM VELDA_FIN.BANCO B\n"
        "  JOIN VELDA_FIN.AGENCIA A ON A.CODIGO_BANCO = B.CODIGO_BANCO\n"
        "  JOIN VELDA_FIN.CONTA_CORRENTE C ON C.SEQUENCIAL_AGENCIA = A.SEQUENCIAL_AGENCIA\n"
        " WHERE B.CODIGO_BANCO = :CODIGO_BANCO AND C.SEQUENCIAL_CONTA_CORRENTE = :SEQ_NUMERO_CONTA"));
    q.ParamByName(QStringLiteral("CODIGO_BANCO"))->SetValue(CodigoBanco);
    q.ParamByName(QStringLiteral("SEQ_NUMERO_CONTA"))->SetValue(SeqContaCorrente);
    q.Open();
    if (q.IsEmpty() || q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM"))->IsNull()) return;
    const bool porConta = q.FieldByName(QStringLiteral("TIPO_NUMERACAO_BOLETO"))->AsString() == QLatin1String("C");
    const double atual = q.FieldByName(QStringLiteral("NUMERO_BOLETO"))->AsFloat();
    const double fim = q.FieldByName(QStringLiteral("NOSSO_NUMERO_FIM"))->AsFloat();
    const double proximo = atual + 1;
    const QString conta = q.FieldByName(QStringLiteral("NOME_CONTA"))->AsString();
    QString primeira;
    if (fim <= proximo) {
        // The message starts one number before the flag. With an end of 100, a counter at 99 makes
        // the next number 100: the text is shown but acabou stays false, since 100 is still inside
        // the range. A counter at 100 makes it 101, and acabou turns true.
        acabou = fim < proximo;
        primeira = QStringLiteral("A faixa de nosso-número ") +
                   (porConta ? QStringLiteral("da conta corrente ") + conta + QStringLiteral(" acabou!") : QStringLiteral("acabou!"));
    } else if (fim <= atual + q.FieldByName(QStringLiteral("QUANTIDADE_RESTA_MSG"))->AsFloat() &&
               q.FieldByName(QStringLiteral("FLAG_MENSAGEM"))->AsInteger() == 1) {
        // With an end of 100 and a margin of 10, a counter at 90 warns (100 <= 100) and one at 89
        // does not.
        primeira = QStringLiteral("A faixa de nosso-número atual ") +
                   (porConta ? QStringLiteral("da conta corrente ") + conta + QStringLiteral(" está acabando!!")
                             : QStringLiteral("está acabando!!"));
    } else {
        return;
    }
    // Receivers pick lines by index, so the six entries and their order must stay as they are.
    // "Atual" carries the next number to be given, not the stored counter.
    exibe(QStringList{primeira, QStringLiteral("Nosso-Número: "), QStringLiteral(" Atual  -> ") + rtl::FloatToStr(proximo),
                      QStringLiteral(" Limite -> ") + rtl::FloatToStr(fim), QString(),
                      QStringLiteral("Entre em contato com o Banco ") + q.FieldByName(QStringLiteral("NOME_BANCO"))->AsString() +
                          QStringLiteral(", para obter uma nova faixa.")});
}
