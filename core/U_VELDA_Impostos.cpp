// U_VELDA: tax arithmetic of incoming items (apportionment, ICMS base and value) and tax lookups.

#include <QRegularExpression>
#include <cmath>
#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_VELDA.h"
#include "platform/data/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variants.h"

namespace {

// value × 10^decimals to the nearest integer, ties to the even neighbour, in extended precision.
double arredonda(double valor, int decimais = 2) {
    const long double fator = std::pow(10.0L, decimais);
    return double(std::nearbyintl((long double)valor * fator) / fator);
}

std::unique_ptr<data::Query> consulta(std::initializer_list<const char*> linhas) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    for (const char* l : linhas) Q->SQL().Add(QString::fromUtf8(l));
    return Q;
}

double numeroOuZero(const QVariant& v) {
    return (!v.isValid() || v.isNull()) ? 0.0 : rtl::VarToFloat(v);
}

}  // namespace

void CalculaValoresItemEntrada(double& aliquota, double& reducao, double& base, double descontoNota,
                               double valorItem, double produtosNota, double despesasNota, double frete,
                               double ipiBase, int tipoTributacao, int ajustaRateio, double& descontoItem,
                               double& despesasItem, double& valorIcms, int recalculaBase, int calculaValor,
                               double nota, double item, int descontoNaoDeduz, int regimeEspecial,
                               double percentualDiferido, const QVariant& descontoProprio, int modalidadeBase,
                               double valorPauta) {
    descontoItem = 0;
    despesasItem = 0;
    valorItem += numeroOuZero(descontoProprio);

    // The shares are proportional to the note's products total; without one there is nothing to share by.
    if ((descontoNota > 0 || despesasNota > 0) && produtosNota == 0) throw rtl::EZeroDivide();
    if (descontoNota > 0) descontoItem = arredonda(valorItem * 100 / produtosNota * descontoNota / 100);
    if (despesasNota > 0) despesasItem = arredonda(despesasNota * (valorItem * 100 / produtosNota) / 100);
    if (ajustaRateio == 1)
        AjustaRateioItemEntrada(descontoItem, despesasItem, valorItem, descontoNota, despesasNota, item,
                                nota);

    const auto calculaBase = [&](double percentualReducao) {
        const double v = (modalidadeBase == 1 && valorPauta > 0) ? valorPauta : valorItem;
        const double s = v + ipiBase + despesasItem + frete;
        if (descontoNaoDeduz != 0) {
            const double valorReducao = arredonda(s * percentualReducao / 100);
            base = arredonda(s - valorReducao);
        } else {
            const double valorReducao = arredonda(percentualReducao * (s - descontoItem) / 100);
            base = arredonda(s - descontoItem - valorReducao);
        }
    };

    if (tipoTributacao != 1 && regimeEspecial == 0) {
        aliquota = 0;
        reducao = 0;
        if ((base == 0 || recalculaBase == 1) && valorItem > 0) calculaBase(0);
        if (calculaValor == 1) valorIcms = 0;
        return;
    }

    if (regimeEspecial == 1 && tipoTributacao != 1) {
        valorIcms = arredonda(base * aliquota / 100);
    } else {
        if ((base == 0 || recalculaBase == 1) && valorItem > 0) calculaBase(reducao);
        if (calculaValor != 1) return;
        const QVariant pais = LeConfiguracao(QStringLiteral("codigo_pais_empresa"));
        if (numeroOuZero(pais) != 5860) {
            valorIcms = arredonda(base * aliquota / 100);
        } else {
            // The tax is included in the price: take it out of the base.
            auto Q = consulta(
                {"SELECT CODIGO_INDICE FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :nota"});
            Q->ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
            Q->Open();
            const QVariant moedaNota = Q->IsEmpty() ? QVariant() : Q->Fields(0)->Value();
            const QVariant moedaNacional = LeConfiguracao(QStringLiteral("moeda_nacional"));
            const bool nacional = moedaNota.isValid() && moedaNacional.isValid() &&
                                  rtl::VarToFloat(moedaNota) == rtl::VarToFloat(moedaNacional);
            const int decimais = nacional ? 0 : 2;
            base = arredonda(base, decimais);
            valorIcms = aliquota != 0 ? arredonda(base / ((aliquota + 100) / aliquota), decimais) : 0;
            base = base - valorIcms;
        }
    }
    valorIcms = (1 - percentualDiferido / 100) * valorIcms;
}

void AjustaRateioItemEntrada(double& descontoItem, double& despesasItem, double, double descontoNota,
                             double despesasNota, double item, double nota) {
    if (!(descontoNota > 0 || despesasNota > 0)) return;
    auto Q =
        consulta({"SELECT COUNT(*) QTDE, NVL(SUM(I.DESPESAS_ACESSORIAS),0) DESPESAS, "
                  "NVL(SUM(I.DESCONTO_NOTA),0) DESCONTO,",
                  "       NVL(SUM(I.VALOR_TOTAL),0) VALOR_TOTAL",
                  "  FROM VELDA_MAT.ITEM_ENTRADA I, VELDA_MAT.NOTA_ENTRADA N",
                  " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
                  "   AND I.SEQUENCIAL_NOTA_ENTRADA = :nota", "   AND I.SEQUENCIAL_ITEM_ENTRADA <> :item"});
    Q->ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    Q->ParamByName(QStringLiteral("item"))->SetAsFloat(item);
    Q->Open();
    // The note's only item has nothing to balance.
    if (Q->FieldByName(QStringLiteral("QTDE"))->AsInteger() == 0) return;
    const double diferencaDesconto =
        arredonda(descontoNota - (Q->FieldByName(QStringLiteral("DESCONTO"))->AsFloat() + descontoItem));
    const double diferencaDespesas =
        arredonda(despesasNota - (Q->FieldByName(QStringLiteral("DESPESAS"))->AsFloat() + despesasItem));
    if (diferencaDesconto == 0 && diferencaDespesas == 0) return;

    auto M = consulta({"SELECT I.SEQUENCIAL_ITEM_ENTRADA FROM VELDA_MAT.ITEM_ENTRADA I",
                       " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :nota",
                       " ORDER BY I.VALOR_TOTAL DESC, I.SEQUENCIAL_ITEM_ENTRADA"});
    M->ParamByName(QStringLiteral("nota"))->SetAsFloat(nota);
    M->Open();
    if (M->IsEmpty() || M->Fields(0)->AsFloat() != item) return;
    descontoItem = arredonda(descontoItem + diferencaDesconto);
    despesasItem = arredonda(despesasItem + diferencaDespesas);
}

QVariant OperacaoSTDief(const QString& tipos, double valorImposto, double natureza) {
    // The list is written in the calling code; nothing but quoted codes goes into the statement.
    static const QRegularExpression lista(
        QStringLiteral("^\\s*'[A-Za-z0-9]*'(\\s*,\\s*'[A-Za-z0-9]*')*\\s*$"));
    if (!lista.match(tipos).hasMatch())
        throw rtl::Exception(QStringLiteral("Lista de tipos de natureza inválida: ") + tipos);
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().Add(
        QStringLiteral(
            " SELECT decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) operacao_st_dief "
            "FROM velda_mat.natureza_operacao o WHERE o.tipo_natureza in (") +
        tipos + QStringLiteral(")"));
    Q->SQL().Add(QStringLiteral(" AND o.codigo_natureza_operacao = :p_codigo_natureza"));
    Q->ParamByName(QStringLiteral("p_valorImposto"))->SetAsFloat(valorImposto);
    Q->ParamByName(QStringLiteral("p_codigo_natureza"))->SetAsFloat(natureza);
    Q->Open();
    return Q->IsEmpty() ? QVariant() : Q->Fields(0)->Value();
}

bool CSTMonofasico(const QString& cst) {
    auto Q = consulta({"SELECT st.codigo_situacao_tributaria FROM velda_fis.situacao_tributaria st",
                       " WHERE st.codigo_situacao_tributaria = :cst",
                       "   AND nvl(st.tributacao_monofasica,0) = 1"});
    Q->ParamByName(QStringLiteral("cst"))->SetAsString(cst);
    Q->Open();
    if (Q->IsEmpty() || cst.size() < 3) return false;
    bool ok = false;
    int final = cst.right(2).toInt(&ok);
    if (!ok) final = 0;
    return final == 2 || final == 15 || final == 53 || final == 61;
}

int TributacaoMonofasicaProduto(const QString& tipo, double produto) {
    auto Q = consulta(
        {"select velda_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica(:sequencial_produto, "
         ":tipo)",
         "       monofasica", "  from velda.dual"});
    Q->ParamByName(QStringLiteral("sequencial_produto"))->SetAsFloat(produto);
    Q->ParamByName(QStringLiteral("tipo"))->SetAsString(tipo);
    Q->Open();
    return Q->IsEmpty() ? 0 : Q->Fields(0)->AsInteger();
}

QString UnidadeTributavelProduto(double produto) {
    auto Q = consulta({"SELECT cf.UNIDADE_TRIBUTAVEL",
                       "  FROM velda_fis.classificacao_fiscal cf, velda_ven.produto p",
                       " WHERE cf.ID_CLASSIFICACAO_FISCAL = p.ID_CLASSIFICACAO_FISCAL",
                       "   AND p.SEQUENCIAL_PRODUTO = :produto"});
    Q->ParamByName(QStringLiteral("produto"))->SetAsFloat(produto);
    Q->Open();
    return Q->IsEmpty() ? QString() : Q->Fields(0)->AsString();
}

int SomaIPIBaseICMS(const QVariant& produto, double cliente, double categoria) {
    auto Q = consulta(
        {"SELECT velda_mat.pkg_item_nota_servico.soma_ipi_base_calculo_icms(:sequencial_categoria_pedido,",
         "       :codigo_cliente, p.SEQUENCIAL_PRODUTO) soma", "  FROM velda_ven.produto p",
         " WHERE p.CODIGO_PRODUTO = :codigo_produto"});
    Q->ParamByName(QStringLiteral("sequencial_categoria_pedido"))->SetAsFloat(categoria);
    Q->ParamByName(QStringLiteral("codigo_cliente"))->SetAsFloat(cliente);
    Q->ParamByName(QStringLiteral("codigo_produto"))->SetAsFloat(numeroOuZero(produto));
    Q->Open();
    return Q->IsEmpty() ? 0 : Q->Fields(0)->AsInteger();
}

void DadosCombustivelANP(const QDateTime& dataEntrada, const QVariant& material, double& adRemIcms,
                         double& indiceMistura) {
    adRemIcms = 0;
    indiceMistura = 0;
    auto Q = consulta(
        {"SELECT C.ADREM_ICMS, P.INDICE_MISTURA",
         "  FROM velda_ven.produto p, velda_mat.material m, velda_fis.combustiveis_trib_monofasic c",
         " WHERE m.SEQUENCIAL_PRODUTO = p.SEQUENCIAL_PRODUTO", "   AND m.UNIDADE_MEDIDA = p.UNIDADE_MEDIDA",
         "   AND c.CODIGO_PRODUTO_ANP = p.CODIGO_PRODUTO_ANP", "   AND m.CODIGO_MATERIAL = :material",
         "   AND TRUNC(:data_entrada) >= NVL(c.INICIO_VIGENCIA, TRUNC(SYSDATE))",
         "   AND TRUNC(:data_entrada) <= NVL(c.FIM_VIGENCIA, TRUNC(SYSDATE))"});
    Q->ParamByName(QStringLiteral("material"))->SetAsFloat(numeroOuZero(material));
    Q->ParamByName(QStringLiteral("data_entrada"))->SetAsDateTime(dataEntrada);
    Q->Open();
    if (Q->IsEmpty()) return;
    adRemIcms = Q->FieldByName(QStringLiteral("ADREM_ICMS"))->AsFloat();
    indiceMistura = Q->FieldByName(QStringLiteral("INDICE_MISTURA"))->AsFloat();
}
