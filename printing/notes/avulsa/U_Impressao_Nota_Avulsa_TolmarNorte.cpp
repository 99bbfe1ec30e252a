#include "printing/notes/avulsa/U_Impressao_Nota_Avulsa_TolmarNorte.h"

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

// The wide form: 166 columns, plain text throughout, 11 item rows a sheet from line 22.
const avulsa::TFormaTolmar& TolmarNorte() {
    static const avulsa::TFormaTolmar f = [] {
        const QString data = QStringLiteral("dd/mm/yyyy");
        avulsa::TFormaTolmar t;
        t.nome = QStringLiteral("ImprimeNotaAvulsaTolmarNorte");
        t.colunas = 166;
        t.linhaNumero = 2;
        t.colunaNumero = 88;
        t.linhaCanhoto = 61;
        t.colunaCanhoto = 86;
        t.linhaHora = 14;
        t.colunaHora = 86;
        t.cabecalho = {
            Literal(2, 61, QStringLiteral("XX")),
            Fixo(7, 2, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 28),
            Fixo(7, 31, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
            Fixo(10, 2, QStringLiteral("NOME_CLIENTE")),
            Calculado(10, 62, [](const data::Dataset& d) { return avulsa::DocumentoCliente(d, false); }),
            Fixo(10, 86, QStringLiteral("DATA_EMISSAO"), data),
            Fixo(12, 2, QStringLiteral("ENDERECO_CLIENTE")),
            Fixo(12, 53, QStringLiteral("BAIRRO_CLIENTE")),
            Fixo(12, 73, QStringLiteral("CEP_CLIENTE")),
            Fixo(12, 86, QStringLiteral("DATA_SAIDA"), data),
            Fixo(14, 2, QStringLiteral("CIDADE_CLIENTE")),
            Fixo(14, 37, QStringLiteral("FONE_CLIENTE")),
            Fixo(14, 57, QStringLiteral("UF_CLIENTE")),
            Calculado(14, 62, [](const data::Dataset& d) { return saida::InscricaoFormatada(d); }),
        };
        t.item = {
            Se(Corrente(1, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5),
               [](const data::Dataset& d) { return !d.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull(); }),
            Corrente(51, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
            Corrente(55, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
            Corrente(57, QStringLiteral("QUANTIDADE"), QStringLiteral("00#.###"), 0, 7),
            Corrente(65, QStringLiteral("PESO"), QStringLiteral("#####.00"), 0, 6),
            Corrente(72, QStringLiteral("VALOR_UNITARIO"), QStringLiteral("###,##0.00"), 0, 8),
            Corrente(83, QStringLiteral("VALOR_TOTAL"), kValor, 0, 10),
            Corrente(94, QStringLiteral("ICMS"), QStringLiteral("#0")),
        };
        // 11 rows on 22-32; a later sheet brings the amount forward on 22 and holds 10.
        t.corpo = {11, 10, 22, 23, 32, 0, 0, 1, true};
        t.asteriscos = Asteriscos({{40, 14, 6}, {40, 30, 6}, {40, 55, 6}, {40, 70, 6}, {40, 82, 6},
                                   {42, 14, 6}, {42, 30, 6}, {42, 55, 6}, {42, 70, 6}, {42, 82, 6},
                                   {45, 4, 16}, {45, 57, 2}, {45, 59, 8}, {45, 75, 8},
                                   {47, 4, 16}, {47, 48, 16}, {47, 70, 3}, {47, 75, 9},
                                   {49, 10, 3}, {49, 20, 5}, {49, 67, 7}, {49, 84, 7}});
        t.linhaCorpo = 34;
        t.rodape = {
            Fixo(40, 14, QStringLiteral("BASE_ICMS"), kValor),
            Fixo(40, 30, QStringLiteral("IMPOSTO_ICMS"), kValor),
            Literal(40, 55, QStringLiteral("0,00")),
            Literal(40, 70, QStringLiteral("0,00")),
            Fixo(40, 82, QStringLiteral("TOTAL_PRODUTOS"), kValor),
            Fixo(42, 14, QStringLiteral("FRETE"), kValor),
            Literal(42, 30, QStringLiteral("0,00")),
            Fixo(42, 55, QStringLiteral("DESPESAS_ACESSORIAS"), kValor),
            Fixo(42, 70, QStringLiteral("VALOR_TOTAL_IPI"), kValor),
            Fixo(42, 82, QStringLiteral("VALOR_TOTAL"), kValor),
            Fixo(45, 4, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
            Fixo(45, 57, QStringLiteral("TIPO_FRETE")),
            Fixo(45, 59, QStringLiteral("PLACA_VEICULO")),
            Fixo(45, 75, QStringLiteral("CGC_TRANSPORTADORA")),
            Fixo(47, 4, QStringLiteral("ENDERECO_TRANSPORTADORA")),
            Fixo(47, 48, QStringLiteral("CIDADE_TRANSPORTADORA")),
            Fixo(47, 70, QStringLiteral("UF_TRANSPORTADORA")),
            Fixo(47, 75, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
            Fixo(49, 10, QStringLiteral("QUANTIDADE_VOLUMES")),
            Fixo(49, 20, QStringLiteral("ESPECIE_VOLUMES")),
            Fixo(49, 67, QStringLiteral("PESO_BRUTO"), QStringLiteral("###.000")),
            Fixo(49, 84, QStringLiteral("PESO_LIQUIDO"), QStringLiteral("###.000")),
        };
        t.linhaAdicionais = 53;
        t.colunaAdicionais = 2;
        return t;
    }();
    return f;
}

}  // namespace

void ImprimeNotaAvulsaTolmarNorte(ui::Component* owner, textprint::TRDprint* rd) {
    avulsa::ImprimeNotaAvulsaFamiliaTolmar(owner, rd, TolmarNorte());
}
