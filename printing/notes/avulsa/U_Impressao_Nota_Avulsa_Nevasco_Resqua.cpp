/*
 * Describes one plant's paper form as data and hands it to the shared Nevasco routine, which does
 * the printing. The table gives line and column for the header fields, instalment slots, item
 * columns and footer, plus the starting lines of the variable blocks. It is built on the first
 * call and then reused, so a position on this form is changed here without touching the routine.
 * Fields that need more than a column and a mask carry a small function that reads the current
 * row.
 */
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Resqua.h"

#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/rtl/SysUtils.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Nevasco_Ulvena.h"

using formulario::Calculado;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using textprint::comp12;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

// The value is the text of the row the dataset stands on at the moment of the call, so the caller
// has to position it first.
QString Texto(const data::Dataset& d, const char* coluna) {
    return d.FieldByName(QLatin1String(coluna))->AsString();
}

// Resqua's form: four instalment slots, no second copy, the substitution value as VALOR_ICMS_SUBSTITUICAO.
const TPlantaNevascoAvulsa& Resqua() {
    // Built once, on first use, and kept until the program ends. The routine's per-note callback
    // holds the table by reference, so it must stay static and not become a temporary.
    static const TPlantaNevascoAvulsa t = [] {
        TPlantaNevascoAvulsa r;
        r.nome = QStringLiteral("ImprimeNotaAvulsaNevascoResqua");
        // This name goes into the note query, and the footer below reads the column under the same
        // name. The two must change together.
        r.colunaSubstituicao = QStringLiteral("VALOR_ICMS_SUBSTITUICAO");
        r.numero = {{2, 120, comp12}, {64, 118, comp12}};
        r.cabecalho = {
            Literal(2, 85, QStringLiteral("XX")),
            Fixo(7, 5, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40),
            Calculado(7, 47, [](const data::Dataset& d) { return avulsa::Cfop(Texto(d, "CODIGO_NATUREZA_OPERACAO")); }),
            Fixo(10, 5, QStringLiteral("NOME_CLIENTE")),
            Calculado(11, 88, [](const data::Dataset& d) { return avulsa::DocumentoCliente(d); }),
            Fixo(11, 123, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
            Fixo(12, 5, QStringLiteral("ENDERECO_CLIENTE")),
            Fixo(13, 81, QStringLiteral("BAIRRO_CLIENTE")),
            Fixo(13, 103, QStringLiteral("CEP_CLIENTE")),
            Fixo(13, 123, QStringLiteral("DATA_SAIDA"), QStringLiteral("dd/mm/yyyy")),
            Fixo(14, 5, QStringLiteral("CIDADE_CLIENTE")),
            Fixo(15, 61, QStringLiteral("FONE_CLIENTE")),
            Fixo(15, 81, QStringLiteral("UF_CLIENTE")),
            Calculado(15, 92,
                      [](const data::Dataset& d) {
                          // A client of type "E" gets the fixed word in this box, whatever the
                          // registration column holds.
                          return Texto(d, "TIPO_PESSOA") == QLatin1String("E") ? QStringLiteral("ISENTO")
                                                                               : Texto(d, "INSCRICAO_ESTADUAL_CLIENTE");
                      }),
            Fixo(15, 123, QStringLiteral("HORA_SAIDA")),
        };
        r.parcelas = {{17, 12, 38, 57}, {17, 79, 104, 123}, {18, 12, 38, 57}, {18, 79, 104, 123}};
        // The last line before the items. The planner adds one before it places a row, so the
        // first item prints on 21.
        r.linhaItens = 20;
        Campo descricao = Corrente(16, QString());
        // Cleaning comes before the cut, exactly as in the routine's own description helper. The
        // planner cuts the further pieces from character 50 of the cleaned text, so another
        // cleaning or length here would repeat or lose characters at the join.
        descricao.valor = [](const data::Dataset& d) {
            return TextoEmUmaLinha(LimpaCaracteresEspeciais(Texto(d, "DESCRICAO"))).left(50);
        };
        r.item = {
            Corrente(6, QStringLiteral("CODIGO_PRODUTO"), QString(), 0, 7),
            descricao,
            Corrente(72, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
            Corrente(83, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
            Corrente(87, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
            Corrente(91, QStringLiteral("PESO"), QStringLiteral("#####.00"), 0, 6),
            Corrente(100, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,###,##0.0000"), 0, 12),
            Corrente(118, QStringLiteral("VALOR_TOTAL"), kValor, 0, 10),
            Corrente(133, QStringLiteral("ICMS"), QStringLiteral("#0.0")),
        };
        // Positions are absolute and do not depend on how many items were printed.
        r.rodape = {
            Fixo(39, 21, QStringLiteral("BASE_ICMS"), kValor),
            Fixo(39, 46, QStringLiteral("IMPOSTO_ICMS"), kValor),
            Fixo(39, 75, QStringLiteral("BASE_ICMS_SUBSTITUICAO"), kValor),
            Fixo(39, 101, QStringLiteral("VALOR_ICMS_SUBSTITUICAO"), kValor),
            Fixo(39, 126, QStringLiteral("TOTAL_PRODUTOS"), kValor),
            Calculado(41, 21, [](const data::Dataset& d) { return avulsa::FreteCaixa(d); }),
            Literal(41, 46, QStringLiteral("0,00")),
            Fixo(41, 75, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
            Fixo(41, 101, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
            Fixo(41, 126, QStringLiteral("VALOR_TOTAL"), kValor),
            Fixo(44, 5, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
            Fixo(45, 89, QStringLiteral("TIPO_FRETE")),
            Fixo(45, 91, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, comp12),
            Fixo(45, 120, QStringLiteral("CGC_TRANSPORTADORA")),
            Fixo(46, 5, QStringLiteral("ENDERECO_TRANSPORTADORA")),
            Fixo(47, 74, QStringLiteral("CIDADE_TRANSPORTADORA")),
            Fixo(47, 102, QStringLiteral("UF_TRANSPORTADORA")),
            Fixo(47, 120, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
            Fixo(48, 11, QStringLiteral("QUANTIDADE_VOLUMES")),
            Fixo(48, 32, QStringLiteral("ESPECIE_VOLUMES")),
            Fixo(49, 100, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.00")),
            Fixo(49, 120, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.00")),
            Fixo(64, 20, QStringLiteral("DATA_EMISSAO"), QStringLiteral("dd/mm/yyyy")),
            Calculado(64, 36, [](const data::Dataset& d) { return QStringLiteral("Cliente: ") + Texto(d, "NOME_CLIENTE").left(52); }),
            Calculado(64, 90,
                      [](const data::Dataset& d) {
                          // Label and amount are joined into one text, so the amount follows its
                          // label directly whatever its length.
                          return QStringLiteral("Valor Total: ") +
                                 rtl::FormatFloat(kValor, d.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat());
                      }),
        };
        // Both blocks start from 51 but the tax loop steps down before it prints: the left column
        // begins on 51, the first tax line falls on 52.
        r.linhaDadosAdicionais = 51;
        r.linhaTributos = 51;
        r.linhaNcm = 59;
        // The second-copy line keeps its default of 0, and that is what makes the routine skip
        // that whole block.
        return r;
    }();
    return t;
}

}  // namespace

void ImprimeNotaAvulsaNevascoResqua(ui::Component* owner, textprint::TRDprint* rd) {
    ImprimeNotaAvulsaNevasco(owner, rd, Resqua());
}
