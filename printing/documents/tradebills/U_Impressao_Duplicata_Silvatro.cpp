// Silvatro's trade bill on RDPrintDup: one job per title of the notes under key 1, its value converted
// by the title's index; no printed state.

#include "core/U_DataModule_Library.h"
#include "platform/data/Database.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/documents/tradebills/U_Impressao_Duplicata.h"
#include "printing/notes/formulario/U_FormularioNota.h"
#include "sales/notes/invoiced/U_Nota_Faturada.h"

using duplicata::TextoOuVazio;
using textprint::comp12;
using textprint::comp17;

namespace {

// Reads the quotation that a title's index had on the issue date of the note, reached from the
// title through its order. All the joins are inner, so a title without an order, a note or a known
// index returns no row, and the caller then leaves the value as it stands.
const char* const kIndice =
    "SELECT VELDA_FIN.VALOR_INDICE(T.CODIGO_INDICE, NF.DATA_EMISSAO) VALOR_INDICE\n"
    "  FROM VELDA_FIN.TITULO_RECEBER T, VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R, VELDA_VEN.PEDIDO P,\n"
    "       VELDA_MAT.NOTA_SAIDA NF, VELDA_FIN.INDICE I\n"
    " WHERE T.SEQUENCIAL_TITULO_RECEBER = :p_sequencial_titulo_receber\n"
    "   AND R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER AND P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO\n"
    "   AND NF.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND I.CODIGO_INDICE = T.CODIGO_INDICE";

// Two statements can feed the same bill, so a column may be absent from the record. An absent
// column counts as 0, and senao is tried only when coluna does not exist, not when it is null or
// zero.
double Numero(const data::Dataset& d, const QString& coluna, const QString& senao = QString()) {
    const data::Field* f = d.FindField(coluna);
    if (!f && !senao.isEmpty()) f = d.FindField(senao);
    return f ? f->AsFloat() : 0;
}

// An absent column gives an invalid date, which the bill tests before it prints the day, month and
// year.
QDateTime Data(const data::Dataset& d, const char* coluna) {
    const data::Field* f = d.FindField(QLatin1String(coluna));
    return f ? f->AsDateTime() : QDateTime();
}

void Imprime(formulario::TFormularioNota& p, int linha, int coluna, const QString& texto, textprint::TFonte estilo = {}) {
    if (!texto.isEmpty()) p.Imp(linha, coluna, texto, estilo);
}

}  // namespace

// Walks the titles of the form's own query, converts each value, and prints each title as a job of
// its own. Nothing is written to the database here.
void ImprimeDuplicataSilvatro(TF_Nota_Faturada** form) {
    TF_Nota_Faturada& f = **form;
    data::Query& q = f.Q_Impressao_Duplicata_Silvatro;
    q.Close();
    q.Open();
    if (q.IsEmpty() && duplicata::ListaComZizevidi(f)) {
        // The bills built from the notes themselves, for the notes of this routine's own key.
        q.Close();
        // The added text begins with "and" and ends with the sort order, so the SQL of
        // Q_DuplicataSemTitulo has to end inside its WHERE clause, without an ORDER BY.
        q.SQL().SetText(f.Q_DuplicataSemTitulo.SQL().Text() +
                        QStringLiteral("\nand nf.sequencial_nota_saida in ( SELECT NUMERO FROM VELDA.CLAUSULA_IN WHERE CHAVE = 1)") +
                        QStringLiteral("\norder by nf.nota_saida"));
        q.Open();
    }
    // One query serves the whole loop: its text is set once, and for each title it is closed,
    // given a new key and reopened.
    data::Query indice(&Data_Base(), QStringLiteral("Q_Indice"));
    indice.SQL().SetText(QString::fromUtf8(kIndice));

    textprint::TRDprint& rd = f.RDPrintDup;
    for (q.First(); !q.Eof(); q.Next()) {
        // A title without index quotation keeps its value (factor 1).
        double fator = 1;
        // Rows without the title key give 0 here, so they skip the index query.
        const double titulo = Numero(q, QStringLiteral("sequencial_titulo_receber"));
        if (titulo > 0) {
            indice.Close();
            indice.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsFloat(titulo);
            indice.Open();
            if (!indice.Eof() && !indice.FieldByName(QStringLiteral("VALOR_INDICE"))->IsNull())
                fator = indice.FieldByName(QStringLiteral("VALOR_INDICE"))->AsFloat();
        }
        // With valor_duplicata 100.00 and a quotation of 2.5 the bill is for 250.00. The column
        // valor stands in only when valor_duplicata is not in the record.
        const double valor = Numero(q, QStringLiteral("valor_duplicata"), QStringLiteral("valor")) * fator;
        // The lambda captures the current row and valor by reference, so it has to run before
        // q.Next() moves on.
        duplicata::Trabalho(rd, [&] {
            // A refused setup closes this job and leaves only this title unprinted; the loop goes
            // on to the next one.
            if (!rd.Setup()) {
                rd.Fechar();
                return;
            }
            // Has to come before rows 24 to 26, which print the amount in words from f.texto1 to
            // f.texto3. It takes the converted value, the same as the one in figures.
            duplicata::ExtensoComAsteriscos(f, valor);
            formulario::TFormularioNota p(rd);
            const QDateTime emissao = Data(q, "data_emissao");
            const QDateTime vencimento = Data(q, "data_vencimento");
            Imprime(p, 7, 39, duplicata::CabecalhoData(emissao));
            Imprime(p, 12, 3, QStringLiteral("R$"));
            // The note's total is printed as stored; the index factor applies only to the bill
            // value at column 30.
            Imprime(p, 12, 5, duplicata::Valor(Numero(q, QStringLiteral("valor_nota_saida"), QStringLiteral("valor"))));
            Imprime(p, 12, 16, TextoOuVazio(q, QStringLiteral("nota_saida")));
            Imprime(p, 12, 28, QStringLiteral("R$"));
            Imprime(p, 12, 30, duplicata::Valor(valor));
            Imprime(p, 12, 41, TextoOuVazio(q, QStringLiteral("numero_titulo")));
            // Only the dates are compared, so an issue at 08:00 and a due time of 00:00 on the
            // same day still print "C/Apresen.".
            Imprime(p, 12, 53,
                    vencimento.date() == emissao.date() ? QStringLiteral("C/Apresen.")
                                                        : rtl::FormatDateTime(QStringLiteral("dd/mm/yyyy"), vencimento),
                    comp12);
            Imprime(p, 14, 28, TextoOuVazio(q, QStringLiteral("desconto")));
            Imprime(p, 14, 43, QStringLiteral("_"), comp12);
            const QString dataDesconto = TextoOuVazio(q, QStringLiteral("data_desconto"));
            if (dataDesconto.isEmpty())
                Imprime(p, 14, 50, QStringLiteral("_"), comp12);
            else
                Imprime(p, 14, 50, dataDesconto);
            Imprime(p, 18, 27, TextoOuVazio(q, QStringLiteral("razao_social")));
            Imprime(p, 19, 27, TextoOuVazio(q, QStringLiteral("endereco_cobranca")));
            Imprime(p, 20, 27, TextoOuVazio(q, QStringLiteral("praca_pagamento")));
            // The added space keeps the text from being empty, so Imprime sends this cell even
            // without a state.
            Imprime(p, 20, 63, TextoOuVazio(q, QStringLiteral("UF_Cobranca")) + QLatin1Char(' '), comp17);
            Imprime(p, 21, 27, TextoOuVazio(q, QStringLiteral("praca_pagamento")));
            Imprime(p, 21, 63, TextoOuVazio(q, QStringLiteral("CEP_Cobranca")), comp17);
            Imprime(p, 22, 27,
                    duplicata::Documento(TextoOuVazio(q, QStringLiteral("tipo_pessoa")), TextoOuVazio(q, QStringLiteral("cgc"))),
                    comp17);
            Imprime(p, 22, 59, TextoOuVazio(q, QStringLiteral("inscricao_estadual")), comp17);
            Imprime(p, 24, 28, duplicata::LinhaExtenso(f.texto1));
            Imprime(p, 25, 28, duplicata::LinhaExtenso(f.texto2));
            Imprime(p, 26, 28, duplicata::LinhaExtenso(f.texto3));
            Imprime(p, 30, 27, duplicata::Valor(Numero(q, QStringLiteral("mora_diaria")), 5));
            // Without this test an invalid date would print zeros. A valid 5 March 2024 prints as
            // 05, 03 and 2024.
            if (emissao.isValid()) {
                const QDate d = emissao.date();
                Imprime(p, 32, 23, QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
                Imprime(p, 32, 29, QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')));
                Imprime(p, 32, 35, QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0')));
            }
            rd.Fechar();
        });
    }
}
