// TF_Nota_Entrada_Detalhe_Novo: what the note's advances leave over (the refund) and the due date of the
// expense contract's installment the note pays.

#include <QLocale>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "incoming/U_Nota_Entrada_Detalhe_Novo.h"
#include "incoming/U_Nota_Entrada_Novo.h"
#include "platform/data/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

namespace {

// Dereferences the register without a test, so each method that can run without one must check
// F_Nota_Entrada_Novo before calling this or Campo.
data::Query& Nota() {
    return F_Nota_Entrada_Novo->Q_Nota_Entrada;
}

// Gives the field of the note's current row. Names are taken as Latin-1, which suits the plain
// ASCII column names.
data::Field* Campo(const char* nome) {
    return Nota().FieldByName(QLatin1String(nome));
}

// Advances linked to the note and what each still has to compensate, net of its open refunds.
const char* const kRessarcimento =
    "SELECT X.*, X.VALOR_SALDO - X.RESSARCIMENTO_ABERTO SALDO_ADIANTAMENTO,\n"
    "       X.VALOR_ABERTO - X.RESSARCIMENTO_ABERTO SALDO_COMPENSAR\n"
    "  FROM (SELECT T.CODIGO_EMPRESA, T.SEQUENCIAL_TITULO_PAGAR, T.CODIGO_FORNECEDOR, T.SEQUENCIAL_NOTA_ENTRADA,\n"
    "               A.ID_ADIANTAMENTO_FORNECEDOR, T.VALOR VALOR_SALDO,\n"
    "               T.VALOR - (NVL((SELECT SUM(VN.VALOR_PAGO) FROM VELDA_MAT.VENCIMENTOS_NOTA VN\n"
    "                                WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
    "                          + NVL(VELDA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)\n"
    "                          + NVL(VELDA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(T.SEQUENCIAL_TITULO_PAGAR), 0)) VALOR_ABERTO,\n"
    "               NVL((SELECT SUM(VELDA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER))\n"
    "                      FROM VELDA_FIN.ADIANTAMENTO_RESARCIMENTO R\n"
    "                     WHERE R.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0) RESSARCIMENTO_ABERTO\n"
    "          FROM VELDA_FIN.TITULO_PAGAR T\n"
    "          LEFT JOIN VELDA_FIN.ADIANTAMENTO_FORNECEDOR A ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
    "         WHERE T.ORIGEM IN ('A', 'T')\n"
    "           AND T.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA\n"
    "           AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA) X\n"
    " WHERE X.VALOR_ABERTO - X.RESSARCIMENTO_ABERTO > 0\n"
    " ORDER BY X.SEQUENCIAL_TITULO_PAGAR";

// Brazilian format with two decimals: 1234.5 becomes "1.234,50".
QString Moeda(double v) {
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2);
}

}  // namespace

// Answers "N" when there is no open note, when the company has no parameter row, and, through the
// NVL, when the column is null. An empty string is therefore not used to mean "no refund".
QString TF_Nota_Entrada_Detalhe_Novo::LeRessarcimentoAutomatico() const {
    if (!F_Nota_Entrada_Novo || !Nota().Active()) return QStringLiteral("N");
    data::Query q(&Data_Base());
    q.SQL().SetText(QStringLiteral("SELECT NVL(RESSARCIMENTO_AUTOMATICO, 'N') FROM VELDA_MAT.PARAMETRO_MATERIAIS "
                                   "WHERE CODIGO_EMPRESA = :empresa"));
    q.ParamByName(QStringLiteral("empresa"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
    q.Open();
    return q.IsEmpty() ? QStringLiteral("N") : q.Fields(0)->AsString();
}

// Sums what the note's advances still have to compensate and stores it in VALOR_RESSARCIMENTO. The
// mode is read from V_Ressarcimento_Automatico, which must be up to date before the call. With
// mode "N" no query runs, but 0 is still written, replacing an earlier amount.
void TF_Nota_Entrada_Detalhe_Novo::CalculaRessarcimento() {
    double valor = 0;
    if (V_Ressarcimento_Automatico != QLatin1String("N")) {
        Qr_Ressarcimento.SetDatabase(&Data_Base());
        Qr_Ressarcimento.Close();
        // An advance of 1000 with 600 paid or compensated has VALOR_ABERTO 400; with 100 in open
        // refunds, SALDO_COMPENSAR is 300. Rows at zero or below are filtered out, so one advance
        // cannot reduce the balance of another.
        Qr_Ressarcimento.SQL().SetText(QString::fromUtf8(kRessarcimento));
        Qr_Ressarcimento.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetValue(Campo("SEQUENCIAL_NOTA_ENTRADA")->Value());
        Qr_Ressarcimento.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetValue(Campo("CODIGO_EMPRESA")->Value());
        Qr_Ressarcimento.Open();
        if (!Qr_Ressarcimento.IsEmpty()) {
            for (Qr_Ressarcimento.First(); !Qr_Ressarcimento.Eof(); Qr_Ressarcimento.Next())
                valor += Qr_Ressarcimento.FieldByName(QStringLiteral("SALDO_COMPENSAR"))->AsFloat();
            // Rounded once, after the sum, so that the question and the stored field carry the
            // same two-decimal amount without floating-point residue.
            valor = ArredondaDecimais(2, valor);
            // The loop leaves the cursor past the last row, and the question below reads
            // SALDO_ADIANTAMENTO from the current one.
            Qr_Ressarcimento.First();
            // Mode "P" asks only while no refund is recorded; with an amount already there, the
            // new sum replaces it silently. Other modes except "N" never ask.
            if (V_Ressarcimento_Automatico == QLatin1String("P") && Campo("VALOR_RESSARCIMENTO")->AsFloat() == 0) {
                const QString pergunta =
                    QStringLiteral("O(s) adiantamentos(s) selecionados(s) de (R$ ") +
                    Moeda(Qr_Ressarcimento.FieldByName(QStringLiteral("SALDO_ADIANTAMENTO"))->AsFloat()) +
                    QStringLiteral(") ultrapassam o Valor do Acerto (R$ ") + Moeda(Campo("VALOR_TOTAL")->AsFloat()) +
                    QStringLiteral("), restando um Saldo a Compensar de (R$ ") + Moeda(valor) +
                    QStringLiteral(").  Deseja gerar um ressarcimento neste valor?");
                // A refusal stores 0, so in mode "P" the next calculation asks again.
                if (ui::MessageDlg(pergunta, ui::mtConfirmation, ui::MsgDlgButtons{ui::mbYes, ui::mbNo}) != ui::mrYes)
                    valor = 0;
            }
        }
    }
    // A field can be written only in edit or insert state. The test avoids calling Edit on a row
    // that is already being changed.
    if (Nota().State() != data::dsEdit && Nota().State() != data::dsInsert) Nota().Edit();
    Campo("VALOR_RESSARCIMENTO")->SetAsFloat(valor);
}

// Applies only to expense contracts: contrato_despesa is set by DBEdit28Exit from the category,
// and other notes leave the field unchecked.
void TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit(ui::Component&) {
    if (contrato_despesa != 1 || !F_Nota_Entrada_Novo || !Nota().Active()) return;
    // A null due date becomes an invalid QDate, so a missing date is refused just like one that is
    // too early.
    const QDate vencimento = Campo("VENCIMENTO_PARCELA")->IsNull() ? QDate() : Campo("VENCIMENTO_PARCELA")->AsDateTime().date();
    const QDate entrada = Campo("DATA_ENTRADA")->AsDateTime().date();
    // Whole days are compared, without the time. For an entry on 10 March, a due date of 10 March
    // passes and 9 March is refused.
    if (!vencimento.isValid() || vencimento < entrada) {
        ui::MessageDlg(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
                                      "parcela do título do contrato!"),
                       ui::mtError, ui::MsgDlgButtons{ui::mbOK});
        // The message has already been shown; the abort stops the action that made the user leave
        // the field.
        rtl::Abort();
    }
}
