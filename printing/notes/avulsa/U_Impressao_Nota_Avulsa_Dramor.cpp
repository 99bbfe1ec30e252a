#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Dramor.h"

#include <tuple>

#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "printing/notes/avulsa/U_ImpressaoNotaAvulsa.h"
#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_Tolmar.h"
#include "printing/notes/outgoing/U_ImpressaoNotaSaida.h"

using formulario::Calculado;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using formulario::Se;

namespace {

const QString kValor = QStringLiteral("###,###,##0.00");

std::vector<Campo> Asteriscos(std::initializer_list<std::tuple<int, int, int>> casas) {
    std::vector<Campo> t;
    for (const auto& [linha, coluna, quantos] : casas) t.push_back(Literal(linha, coluna, QString(quantos, QLatin1Char('*'))));
    return t;
}

// The wide form: 166 columns, plain text throughout, 14 item rows a sheet from line 20, no time of day,
// the rural property's description as the customer's address.
const avulsa::TFormaTolmar& Dramor() {
    static const avulsa::TFormaTolmar f = [] {
        const QString data = QStringLiteral("dd/mm/yyyy");
        avulsa::TFormaTolmar t;
        t.nome = QStringLiteral("ImprimeNotaAvulsaDramor");
        t.colunas = 166;
        t.linhaNumero = 4;
        t.colunaNumero = 86;
        t.linhaCanhoto = 63;
        t.colunaCanhoto = 86;
        t.propriedade = true;
        t.cabecalho = {
            Literal(4, 60, QStringLiteral("XX")),
            Fixo(9, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 28),
            Fixo(9, 30, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
            Fixo(12, 2, QStringLiteral("NOME_CLIENTE")),
            Calculado(12, 62, [](const data::Dataset& d) { return avulsa::DocumentoCliente(d, false); }),
            Fixo(12, 86, QStringLiteral("DATA_EMISSAO"), data),
            Fixo(14, 2, QStringLiteral("ENDERECO_CLIENTE")),
            Fixo(14, 52, QStringLiteral("BAIRRO_CLIENTE")),
            Fixo(14, 73, QStringLiteral("CEP_CLIENTE")),
            Fixo(14, 86, QStringLiteral("DATA_SAIDA"), data),
            Fixo(16, 2, QStringLiteral("CIDADE_CLIENTE")),
            Fixo(16, 37, QStringLiteral("FONE_CLIENTE")),
            Fixo(16, 56, QStringLiteral("UF_CLIENTE")),
            Calculado(16, 62, [](const data::Dataset& d) { return saida::InscricaoFormatada(d); }),
        };
        t.item = {
            Se(Corrente(1, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5),
               [](const data::Dataset& d) { return !d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull(); }),
            Corrente(50, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
            Corrente(54, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
            Corrente(56, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
            Corrente(64, QStringLiteral("PESO"), QStringLiteral("#####.0"), 0, 6),
            Corrente(72, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,##0.00"), 0, 8),
            Corrente(83, QStringLiteral("VALOR_TOTAL"), kValor, 0, 10),
            Corrente(94, QStringLiteral("ICMS"), QStringLiteral("#0")),
        };
        // 14 rows on 20-33; a later sheet brings the amount forward on 20 and holds 13.
        t.corpo = {14, 13, 20, 21, 33, 0, 0, 1, true};
        t.asteriscos = Asteriscos({{42, 8, 6}, {42, 24, 6}, {42, 50, 6}, {42, 70, 6}, {42, 82, 6},
                                   {44, 8, 6}, {44, 24, 6}, {44, 50, 6}, {44, 70, 6}, {44, 82, 6},
                                   {47, 4, 16}, {47, 55, 2}, {47, 59, 8}, {47, 75, 8},
                                   {49, 4, 16}, {49, 48, 16}, {49, 70, 3}, {49, 75, 9},
                                   {51, 10, 3}, {51, 20, 5}, {51, 67, 7}, {51, 84, 7}});
        // From line 33, or below the fourteenth row when it stands there.
        t.linhaCorpo = 33;
        t.rodape = {
            Fixo(42, 8, QStringLiteral("BASE_ICMS"), kValor),
            Fixo(42, 24, QStringLiteral("IMPOSTO_ICMS"), kValor),
            Literal(42, 50, QStringLiteral("0,00")),
            Literal(42, 70, QStringLiteral("0,00")),
            Fixo(42, 82, QStringLiteral("TOTAL_PRODUTOS"), kValor),
            Fixo(44, 8, QStringLiteral("FRETE"), kValor),
            Literal(44, 24, QStringLiteral("0,00")),
            Fixo(44, 50, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
            Fixo(44, 70, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
            Fixo(44, 82, QStringLiteral("VALOR_TOTAL"), kValor),
            Fixo(47, 4, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
            Fixo(47, 55, QStringLiteral("TIPO_FRETE")),
            Fixo(47, 59, QStringLiteral("PLACA_VEICULO")),
            Fixo(47, 75, QStringLiteral("CGC_TRANSPORTADORA")),
            Fixo(49, 4, QStringLiteral("ENDERECO_TRANSPORTADORA")),
            Fixo(49, 48, QStringLiteral("CIDADE_TRANSPORTADORA")),
            Fixo(49, 70, QStringLiteral("UF_TRANSPORTADORA")),
            Fixo(49, 75, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
            Fixo(51, 10, QStringLiteral("QUANTIDADE_VOLUMES")),
            Fixo(51, 20, QStringLiteral("ESPECIE_VOLUMES")),
            Fixo(51, 67, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000")),
            Fixo(51, 84, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.000")),
        };
        t.linhaAdicionais = 54;
        t.colunaAdicionais = 1;
        return t;
    }();
    return f;
}

}  // namespace

void ImprimeNotaAvulsaDramor(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::ImprimeNotaAvulsaFamiliaTolmar(owner, rd, Dramor());
}
