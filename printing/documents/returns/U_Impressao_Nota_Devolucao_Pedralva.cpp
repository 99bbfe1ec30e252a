#include "printing/documents/returns/U_Impressao_Nota_Devolucao_Pedralva.h"

#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/rtl/SysUtils.h"
#include "platform/textprint/RDprint.h"
#include "printing/documents/returns/U_Impressao_Nota_Devolucao.h"

using devolucao::TextoDe;
using formulario::Campo;
using formulario::Corrente;
using formulario::Fixo;
using formulario::Literal;
using formulario::TAlinhamento;

namespace {

const char* const kValor = "###,###,##0.00";
const QString kValorT = QString::fromLatin1(kValor);
constexpr int kLimite = 13;
constexpr int kPedacoObservacao = 141;

const QString kItens = QStringLiteral(
    "SELECT DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_ITEM, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.CODIGO_ALMOXARIFADO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.PESO, \n"
    "       DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_CONTA_CORRENTE_CANC, \n"
    "       DECODE(PRODUTO.CODIGO_UNIDADE_MEDIDA, 'KG', DEVOLUCAO_CLIENTE_ITEM.PESO * "
    "DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO, "
    "DEVOLUCAO_CLIENTE_ITEM.QUANTIDADE * DEVOLUCAO_CLIENTE_ITEM.VALOR_UNITARIO) VALOR_TOTAL_PRODUTO, \n"
    "       PRODUTO.CODIGO_PRODUTO, \n"
    "       PRODUTO.DESCRICAO_FATURAMENTO DESCRICAO_PRODUTO, \n"
    "       PRODUTO.CODIGO_UNIDADE_MEDIDA, \n"
    "       PRODUTO.CLASSIFICACAO_FISCAL, \n"
    "       ITEM_GRUPO_ICMS.CODIGO_SITUACAO_TRIBUTARIA, \n"
    "       ITEM_GRUPO_ICMS.OBSERVACAO, \n"
    "       PRODUTO.EMBALAGEM, \n"
    "       ITEM_SAIDA_PRODUTO.DESCONTO DESCONTO, \n"
    "       ITEM_GRUPO_ICMS.ALIQUOTA ALIQUOTA_ICMS, \n"
    "       NOTA_SAIDA.NOTA_SAIDA, \n"
    "       0 VALOR_DESCONTO \n"
    "  FROM VELDA_VEN.DEVOLUCAO_CLIENTE_ITEM, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA, \n"
    "       VELDA_VEN.ITEM_SAIDA_PRODUTO, VELDA_VEN.PRODUTO, VELDA_FIN.CLIENTE, \n"
    "       VELDA_VEN.ITEM_GRUPO_ICMS, VELDA_VEN.GRUPO_ICMS, VELDA_MAT.ESTADO, VELDA_MAT.NOTA_SAIDA \n"
    " WHERE DEVOLUCAO_CLIENTE_ITEM.ID_DEVOLUCAO_CLIENTE_NOTA = "
    "DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE_NOTA \n"
    "   AND DEVOLUCAO_CLIENTE_NOTA.ID_DEVOLUCAO_CLIENTE = :ID_DEVOLUCAO_CLIENTE \n"
    "   AND PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND ITEM_SAIDA_PRODUTO.SEQUENCIAL_PRODUTO = DEVOLUCAO_CLIENTE_ITEM.SEQUENCIAL_PRODUTO \n"
    "   AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = DEVOLUCAO_CLIENTE_NOTA.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE \n"
    "   AND ESTADO.UF = CLIENTE.UF \n"
    "   AND GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = PRODUTO.SEQUENCIAL_GRUPO_ICMS \n"
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS = GRUPO_ICMS.SEQUENCIAL_GRUPO_ICMS \n"
    "   AND ITEM_GRUPO_ICMS.DESTINO = ESTADO.CODIGO_REGIAO_UF \n"
    "   AND ITEM_GRUPO_ICMS.SEQUENCIAL_CATEGORIA_PEDIDO = NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO \n"
    "UNION ALL \n"
    "SELECT 0 ID_DEVOLUCAO_CLIENTE_ITEM, \n"
    "       DCN.ID_DEVOLUCAO_CLIENTE_NOTA, \n"
    "       0 SEQUENCIAL_PRODUTO, \n"
    "       0 QUANTIDADE, \n"
    "       0 VALOR_UNITARIO, \n"
    "       NULL CODIGO_ALMOXARIFADO, \n"
    "       NULL SEQUENCIAL_CONTA_CORRENTE, \n"
    "       0 PESO, \n"
    "       NULL SEQUENCIAL_CONTA_CORRENTE_CANC, \n"
    "       0 VALOR_TOTAL_PRODUTO, \n"
    "       NULL CODIGO_PRODUTO, \n"
    "       DECODE(NSD.TIPO,'PR', 'DESCONTO PROMOCIONAL.....:  ','CO', 'DESCONTO CONCEDIDO.......:  ')||"
    "TRIM(TO_CHAR(NSD.PERCENTUAL,'990.00'))||'%' DESCRICAO_PRODUTO, \n"
    "       NULL CODIGO_UNIDADE_MEDIDA, \n"
    "       NULL CLASSIFICACAO_FISCAL, \n"
    "       NULL CODIGO_SITUACAO_TRIBUTARIA, \n"
    "       NULL OBSERVACAO, \n"
    "       NULL EMBALAGEM, \n"
    "       0 DESCONTO, \n"
    "       0 ALIQUOTA_ICMS, \n"
    "       0 NOTA_SAIDA, \n"
    "       NSD.VALOR VALOR_DESCONTO \n"
    "  FROM VELDA_MAT.NOTA_SAIDA_DESCONTO NSD, VELDA_VEN.DEVOLUCAO_CLIENTE_NOTA DCN \n"
    " WHERE NSD.SEQUENCIAL_NOTA_SAIDA = DCN.SEQUENCIAL_NOTA_SAIDA \n"
    "   AND DCN.ID_DEVOLUCAO_CLIENTE  = :ID_DEVOLUCAO_CLIENTE \n"
    "   AND NSD.TIPO                  <> 'ES' \n"
    "ORDER BY 11, 1");

QString Observacao(const data::Dataset& cab) {
    return TextoEmUmaLinha(cab.FieldByName(QStringLiteral("OBSERVACOES"))->AsString()).trimmed();
}
int Pedacos(const QString& texto) {
    return int((texto.size() + kPedacoObservacao - 1) / kPedacoObservacao);
}

std::vector<Campo> Cabecalho() {
    return {
        Literal(4, 96, QStringLiteral("XX")),
        Fixo(9, 1, QStringLiteral("DESCRICAO_NATUREZA_OPERACAO"), QString(), 40, 0, textprint::comp17),
        Fixo(9, 52, QStringLiteral("CODIGO_NATUREZA_OPERACAO")),
        Fixo(12, 1, QStringLiteral("RAZAO_SOCIAL_CLIENTE")),
        devolucao::Documento(12, 96),
        TextoDe(12, 138, "DATA_EMISSAO"),
        Fixo(14, 1, QStringLiteral("ENDERECO_CLIENTE")),
        Fixo(14, 83, QStringLiteral("BAIRRO_CLIENTE")),
        Fixo(14, 111, QStringLiteral("CEP_CLIENTE")),
        TextoDe(14, 138, "DATA_ENTRADA"),
        Fixo(16, 1, QStringLiteral("CIDADE_CLIENTE")),
        Fixo(16, 68, QStringLiteral("FONE_CLIENTE")),
        Fixo(16, 89, QStringLiteral("UF_CLIENTE")),
        Fixo(16, 96, QStringLiteral("INSCRICAO_ESTADUAL_CLIENTE")),
    };
}

std::vector<Campo> Produto() {
    return {
        Corrente(1, QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("#####"), 0, 5),
        Corrente(9, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        Corrente(76, QStringLiteral("CLASSIFICACAO_FISCAL"), QString(), 5),
        Corrente(84, QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")),
        Corrente(93, QStringLiteral("CODIGO_UNIDADE_MEDIDA"), QString(), 3),
        // The weight, not the quantity, in the quantity column.
        Corrente(97, QStringLiteral("PESO"), QStringLiteral("#,###,###.000"), 0, 7),
        Corrente(108, QStringLiteral("VALOR_UNITARIO"), kValorT, 0, 10),
        Corrente(127, QStringLiteral("VALOR_TOTAL_PRODUTO"), kValorT, 0, 10),
        Corrente(145, QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("#0.0")),
    };
}

std::vector<Campo> Desconto() {
    return {
        Corrente(11, QStringLiteral("DESCRICAO_PRODUTO"), QString(), 40),
        formulario::Se(Corrente(135, QStringLiteral("VALOR_DESCONTO"), QStringLiteral("#,0.00;0"), 0, 10),
                       [](const data::Dataset& d) {
                           return d.FieldByName(QStringLiteral("VALOR_DESCONTO"))->AsFloat() > 0;
                       }),
    };
}

std::vector<Campo> Rodape() {
    const auto V = [](int l, int c, const char* origem) {
        return Fixo(l, c, QLatin1String(origem), kValorT);
    };
    return {
        V(41, 19, "BASE_ICMS"),
        V(41, 50, "IMPOSTO_ICMS"),
        Literal(41, 85, QStringLiteral("0,00")),
        Literal(41, 115, QStringLiteral("0,00")),
        V(41, 140, "TOTAL_PRODUTOS"),
        V(43, 19, "FRETE"),
        Literal(43, 54, QStringLiteral("0,00")),
        V(43, 85, "DESPESAS_ACESSORIAS"),
        V(43, 115, "VALOR_TOTAL_IPI"),
        V(43, 140, "VALOR_TOTAL"),
        Fixo(46, 2, QStringLiteral("RAZAO_SOCIAL_TRANSPORTADORA")),
        Fixo(46, 73, QStringLiteral("TIPO_FRETE")),
        Fixo(46, 79, QStringLiteral("PLACA_VEICULO"), QString(), 0, 0, textprint::comp12),
        Fixo(46, 105, QStringLiteral("CGC_TRANSPORTADORA")),
        Fixo(48, 2, QStringLiteral("ENDERECO_TRANSPORTADORA")),
        Fixo(48, 70, QStringLiteral("CIDADE_TRANSPORTADORA")),
        Fixo(48, 97, QStringLiteral("UF_TRANSPORTADORA")),
        Fixo(48, 105, QStringLiteral("INSCRICAO_ESTADUAL_TRANSP")),
        Fixo(50, 11, QStringLiteral("QUANTIDADE_VOLUMES")),
        Fixo(50, 20, QStringLiteral("ESPECIE_VOLUMES")),
        devolucao::Numero(50, 105, "PESO_BRUTO", "#,##0.000", 9),
        devolucao::Numero(50, 138, "PESO_LIQUIDO", "#,##0.000", 9),
    };
}

devolucao::TMembroDevolucao Membro() {
    devolucao::TMembroDevolucao m;
    m.nome = QStringLiteral("ImprimeNotaDevolucaoPedralva");
    m.pagina.fonte = textprint::S20cpp;
    m.pagina.lpp = textprint::Seis;
    m.pagina.linhas = 66;
    m.pagina.colunas = 160;
    m.pagina.gerenciador = true;
    m.confirmacao = devolucao::TConfirmacao::SetupIgnorado;
    m.consultaPropriedade = true;
    m.preparaCabecalho = [](data::Query& q, const devolucao::TChamada& c) {
        devolucao::PreparaCabecalhoEntidade(q, c, {true, true, false});
    };
    m.preparaItens = [](data::Query& q) { q.SQL().SetText(kItens); };
    m.numeracao = devolucao::TNumeracaoDevolucao::Guardada;
    m.guarda = devolucao::TGuardaGravacao::SituacaoDevolucao;
    m.textoNumero = [](double n) { return rtl::FormatFloat(QStringLiteral("000000"), n); };
    m.numeroCabecalho = {{4, 128, textprint::expandido}};
    m.paginacao = devolucao::TPaginacao::UmaPaginaLimite;
    m.limiteLinhas = kLimite;
    // Every row of the item query takes a line (a text row once), and so does each piece of the observation.
    m.contaLinhas = [](data::Dataset& itens, const data::Dataset& cab) {
        int linhas = 0;
        for (; !itens.Eof(); itens.Next()) ++linhas;
        return linhas + Pedacos(Observacao(cab));
    };
    m.cabecalho = Cabecalho();
    m.linhaAposCabecalho = 21;
    m.item = Produto();
    m.desconto = Desconto();
    m.colunaTexto = 8;
    m.aposItens = [](formulario::TFormularioNota& p, data::Dataset& cab) {
        ++p.linha;  // a blank row before the observation
        const QString obs = Observacao(cab);
        for (int i = 0; i < Pedacos(obs); ++i) {
            ++p.linha;
            p.Imp(p.linha, 11, obs.mid(i * kPedacoObservacao, kPedacoObservacao));
        }
    };
    m.rodape = Rodape();
    return m;
}

}  // namespace

void ImprimeNotaDevolucaoPedralva(ui::Component* owner, textprint::TRDprint* rd) {
    static const devolucao::TMembroDevolucao m = Membro();
    devolucao::ImprimeNotaDevolucao(owner, rd, m);
}
