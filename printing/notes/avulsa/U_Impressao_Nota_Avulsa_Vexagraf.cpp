/*
 * Builds the first selected note as a list of text lines, encodes them into one byte stream and
 * hands that over, then marks the note in the database. Position on paper comes only from
 * counting: each line added moves the print down by one, so the header, the body rows, the filler
 * lines and the foot must add up to the same sheet length. The body comes from one query that
 * mixes items, discounts and due dates, told apart by TIPO. The database is written only after the
 * hand-over has returned without raising.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Vexagraf.h"

#include <QFile>
#include <QStringList>
#include <cmath>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Decimal.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/Saida.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/formulario/U_FormularioNota.h"

using formulario::PreencheDireita;
using formulario::PreencheEsquerda;

namespace {

const QString kEsc = QStringLiteral("\x1b");
constexpr int kLinhasPagina = 12;

QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}
double Numero(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsFloat();
}

// The note's rows: items by their order, then discounts, then one row per due date and amount.
std::unique_ptr<data::Query> AbreItens(double nota) {
    auto q = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Item_Nota"));
    // ORDEM is text, so the numbers are padded to 12 digits: unpadded, '10' would sort before '2'.
    // A title without a due date shows as C/APRES and takes '99999999', which puts it after the
    // dated ones. GRUPO keeps the three kinds apart whatever their ORDEM.
    q->SQL().SetText(QStringLiteral(
        "SELECT TIPO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL FROM (\n"
        "SELECT 'I' TIPO, DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, 1 GRUPO,\n"
        "       LPAD(TO_CHAR(SEQUENCIAL_ITEM_NOTA_SERVICO), 12, '0') ORDEM\n"
        "  FROM VELDA_MAT.ITEM_NOTA_SERVICO\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
        "UNION ALL\n"
        "SELECT 'D' TIPO, DECODE(TIPO, 'PR', 'DESCONTO PROMOCIONAL', 'ES', '(#) DESCONTO ESPECIAL',\n"
        "       'CO', 'DESCONTO CONCEDIDO', 'TR', 'DESCONTO PROMOCIONAL **', '') DESCRICAO,\n"
        "       0 QUANTIDADE, PERCENTUAL VALOR_UNITARIO, VALOR VALOR_TOTAL, 2 GRUPO,\n"
        "       LPAD(TO_CHAR(ID_NOTA_SAIDA_DESCONTO), 12, '0') ORDEM\n"
        "  FROM VELDA_MAT.NOTA_SAIDA_DESCONTO\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA\n"
        "UNION ALL\n"
        "SELECT DISTINCT 'T' TIPO, NVL(TO_CHAR(DATA_VENCIMENTO, 'DD/MM/YYYY'), 'C/APRES') DESCRICAO,\n"
        "       0 QUANTIDADE, NVL(VALOR, 0) VALOR_UNITARIO, 0 VALOR_TOTAL, 3 GRUPO,\n"
        "       NVL(TO_CHAR(DATA_VENCIMENTO, 'YYYYMMDD'), '99999999') ORDEM\n"
        "  FROM VELDA_FIN.TITULO_RECEBER\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :SEQ_NOTA)\n"
        " ORDER BY GRUPO, ORDEM, VALOR_UNITARIO"));
    q->ParamByName(QStringLiteral("SEQ_NOTA"))->SetAsFloat(nota);
    q->Open();
    return q;
}

// Collects the lines as text, so widths are counted in characters, and encodes them only in Bytes.
// An empty line still counts, because it becomes a CR LF of its own.
class Formulario {
  public:
    void Linha(const QString& texto = QString()) { linhas_ << texto; }
    void SaltaLinhas(int n) {
        for (int i = 0; i < n; ++i) Linha();
    }
    QByteArray Bytes() const {
        QByteArray b;
        for (const QString& l : linhas_) b += CodificaWindows1252(l) + QByteArrayLiteral("\r\n");
        return b;
    }

  private:
    QStringList linhas_;
};

// Adds 16 lines on each call: 14 single ones and the two blank ones at the end. The lines that
// carry only a control code count too, since each also ends in CR LF. MontaNota relies on this
// fixed height, so a line added here moves everything below it.
void Cabecalho(Formulario& f, const data::Dataset& n, double numero, const QString& documento) {
    f.Linha(kEsc + QLatin1Char('0'));
    f.Linha(kEsc + QLatin1Char('2'));
    f.Linha(kEsc + QLatin1Char('G'));
    f.Linha(kEsc + QChar(0x12) + Espacos(69) + PreencheEsquerda(rtl::FormatFloat(QStringLiteral("#######0"), numero), 8));
    f.Linha(kEsc + QLatin1Char('H'));
    f.Linha();
    f.Linha(Espacos(60) + PreencheDireita(Texto(n, "CODIGO_NATUREZA_OPERACAO"), 7));
    f.Linha(Espacos(60) + formulario::Formata(n.FieldByName(QStringLiteral("DATA_EMISSAO"))->Value(), QStringLiteral("dd/mm/yyyy")));
    f.Linha();
    f.Linha();
    f.Linha(Espacos(8) + PreencheDireita(Texto(n, "RAZAO_SOCIAL_CLIENTE"), 44) + Espacos(4) + Texto(n, "CEP_CLIENTE"));
    f.Linha(Espacos(8) + PreencheDireita(Texto(n, "ENDERECO_CLIENTE"), 35) + Espacos(13) +
            PreencheDireita(Texto(n, "BAIRRO_CLIENTE"), 17));
    f.Linha(Espacos(8) + PreencheDireita(Texto(n, "CIDADE_CLIENTE"), 27) + Espacos(21) + Texto(n, "UF_CLIENTE"));
    f.Linha(Espacos(8) + PreencheDireita(documento, 23) + Espacos(24) +
            PreencheDireita(Texto(n, "INSCRICAO_ESTADUAL_CLIENTE"), 16));
    f.SaltaLinhas(2);
}

// The width is a minimum: PreencheEsquerda does not cut, so a longer amount keeps all its digits
// and pushes the rest of the line to the right.
QString Valor(const QString& mascara, double v, int largura) {
    return PreencheEsquerda(rtl::FormatFloat(mascara, v), largura);
}

// Two counters run side by side: R counts the rows of the current sheet and decides when it is
// full, while K follows the line position and decides how many filler lines come before the foot.
// T gathers item totals for the carry lines, M says that a sheet was just closed, and F that the
// due-date heading has not printed yet.
QByteArray MontaNota(const data::Dataset& n, double numero) {
    Formulario f;
    // The tax id without the foreign-customer substitution: an empty one gives its separators alone.
    const QString documento = avulsa::DocumentoCliente(n, false);
    auto itens = AbreItens(Numero(n, "SEQUENCIAL_NOTA_SAIDA"));
    int linhasConsulta = 0;
    // A first pass only counts the rows; the loop below rewinds with First and reads them again.
    for (itens->First(); !itens->Eof(); itens->Next()) ++linhasConsulta;
    // Dividing by a double keeps the fraction for ceil: 13 rows give 13 / 12.0 = 1.08 and so 2,
    // where an integer division would give 1.
    int G = int(std::ceil(linhasConsulta / double(kLinhasPagina)));
    Cabecalho(f, n, numero, documento);
    int K = 21, R = 0;
    double T = 0;
    bool M = false, F = true;
    for (itens->First(); !itens->Eof();) {
        if (M && T != 0) {
            f.Linha(Espacos(7) + QStringLiteral("DE TRANSPORTE") + Espacos(40) + Valor(QStringLiteral("##,###,##0.00"), T, 12));
            T = 0;
            M = false;
            ++R;
        }
        ++R;
        const QString tipo = Texto(*itens, "TIPO");
        if (tipo == QLatin1String("I")) {
            // The parts add up to 1 + 8 + 1 + 38 + 1 + 9 + 2 + 10 = 70 columns. The discount line
            // below comes to the same 2 + 40 + 16 + 12 = 70, so both amounts end in one column as
            // long as they fit their widths.
            f.Linha(QStringLiteral(" ") + Valor(QStringLiteral("#,###,##0"), Numero(*itens, "QUANTIDADE"), 8) + QStringLiteral(" ") +
                    PreencheDireita(Texto(*itens, "DESCRICAO"), 38) + QStringLiteral(" ") +
                    Valor(QStringLiteral("##,###,##0.0000"), Numero(*itens, "VALOR_UNITARIO"), 9) + QStringLiteral("  ") +
                    Valor(QStringLiteral("#,###,##0.00"), Numero(*itens, "VALOR_TOTAL"), 10));
            T = hostdb::decimal::add(T, Numero(*itens, "VALOR_TOTAL"));
        } else if (tipo == QLatin1String("D")) {
            f.Linha(QStringLiteral("  ") +
                    PreencheDireita(Texto(*itens, "DESCRICAO") + QStringLiteral(" (") +
                                        Valor(QStringLiteral("##0.00%"), Numero(*itens, "VALOR_UNITARIO"), 7) + QStringLiteral(" )"),
                                    40) +
                    Espacos(16) + Valor(QStringLiteral("##,###,##0.00"), Numero(*itens, "VALOR_TOTAL"), 12));
        } else {
            // The heading prints once per note, before the first due date. It uses a line of its
            // own, so both counters move here in addition to their normal step.
            if (F) {
                f.Linha(Espacos(12) + QStringLiteral("VENCIMENTO(s):"));
                ++R;
                ++K;
                F = false;
            }
            f.Linha(Espacos(13) + Texto(*itens, "DESCRICAO") + QStringLiteral("  -  ") +
                    Valor(QStringLiteral("##,###,##0.00"), Numero(*itens, "VALOR_UNITARIO"), 12));
        }
        // The query advances before the sheet check because that check asks whether another row
        // follows: a note of exactly twelve rows stays on one sheet.
        itens->Next();
        // A page ends when its rows reach twelve and a further row follows.
        if (R >= kLinhasPagina && !itens->Eof()) {
            M = true;
            f.Linha(kEsc + QChar(0x12) + Espacos(5) + QStringLiteral("A TRANSPORTAR") + Espacos(40) +
                    Valor(QStringLiteral("##,###,##0.00"), T, 12));
            if (G != 0) {
                // Seven blank lines complete the sheet: 16 of header, 12 rows, the carry line and
                // these 7 make 36, the same as a last sheet with 16 of header, 14 of body, 3 of
                // note text and total, and 3 blank.
                f.SaltaLinhas(7);
                Cabecalho(f, n, numero, documento);
                // The increment at the end of this pass takes K to 22, which accounts for the DE
                // TRANSPORTE line that opens the next sheet.
                K = 21;
                --G;
                R = 0;
            }
        }
        ++K;
    }
    // Fills the body up to its fixed height of 14 lines: with 5 rows K stands at 26 and nine blank
    // lines follow, so the foot starts on the same line whatever the number of rows.
    for (; K < 35; ++K) f.Linha();
    const QString obs = TextoEmUmaLinha(Texto(n, "OBSERVACAO_NOTA"));
    const QString total = Valor(QStringLiteral("#,###,##0.00"), Numero(n, "VALOR_TOTAL"), 12);
    // Both branches add three lines and put the total on the third. The text gives at most 3 x 55
    // = 165 characters and the rest is not printed. The third piece is padded even when empty, so
    // the total keeps its column.
    if (!obs.isEmpty()) {
        f.Linha(QStringLiteral(" ") + obs.mid(0, 55));
        f.Linha(QStringLiteral(" ") + PreencheDireita(obs.mid(55, 55), 55));
        f.Linha(QStringLiteral(" ") + PreencheDireita(obs.mid(110, 55), 55) + QStringLiteral(" ") + total);
    } else {
        f.Linha();
        f.Linha();
        f.Linha(Espacos(58) + total);
    }
    // From 35 the counter goes to 41, which leaves three blank lines to close the sheet.
    for (K += 6; K < 44; ++K) f.Linha();
    return f.Bytes();
}

// The stream handed to the printer: a new file of the output folder, or the "PRN" port. A failed
// hand-over raises.
void Entrega(const QByteArray& bytes) { formulario::EntregaBytes(bytes, QStringLiteral("ImprimeNotaAvulsaVexagraf")); }

}  // namespace

void ImprimeNotaAvulsaVexagraf(ui::Component*, textprint::TRDprint*) {
    avulsa::TConsultaNota forma;
    forma.reduzida = true;
    auto notas = std::make_unique<data::Query>(&Data_Base(), QStringLiteral("Q_Imprime_Nota"));
    notas->SQL().SetText(avulsa::SqlNotas(forma));
    notas->Open();
    notas->First();
    // Nothing selected: the empty file still goes to the printer, and nothing is written back.
    if (notas->Eof()) {
        Entrega(QByteArray());
        return;
    }
    // Only the first selected note prints; the others stay as they are for another selection.
    const double numero = Numero(*notas, "NOTA_SAIDA");
    // This comes before the update on purpose: a failed hand-over raises, and the note then keeps
    // its old SITUACAO.
    Entrega(MontaNota(*notas, numero));

    const QVariant controla = LeConfiguracao(QStringLiteral("controla_formulario"));
    // A missing setting, a 0 or a text that is not a number all leave the series and the number
    // out of the update.
    const bool comSerie = !controla.isNull() && controla.toDouble() != 0;
    data::Query u(&Data_Base(), QStringLiteral("Q_Atualiza"));
    u.SQL().SetText(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET SITUACAO = 'I'") +
                    (comSerie ? QStringLiteral(", SERIE = 'U', NOTA_SAIDA = :nota") : QString()) +
                    QStringLiteral(" WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida"));
    u.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(Numero(*notas, "SEQUENCIAL_NOTA_SAIDA"));
    // Bound only when the statement contains :nota; the condition must stay the same as the one
    // that builds the text.
    if (comSerie) u.ParamByName(QStringLiteral("nota"))->SetAsFloat(numero);
    u.ExecSQL();
    Data_Base().CommitAtOnce();
}
