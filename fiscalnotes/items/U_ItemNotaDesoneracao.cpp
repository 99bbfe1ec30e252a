#include "fiscalnotes/items/U_ItemNotaDesoneracao.h"

#include <memory>

#include "core/U_DataModule_Library.h"
#include "core/U_Utilitarios.h"
#include "core/U_VELDA.h"
#include "platform/data/Dataset.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"

namespace {

data::Field* Campo(data::Dataset& d, const char* nome) { return d.FieldByName(QString::fromLatin1(nome)); }
double Valor(data::Dataset& d, const char* nome) { return Campo(d, nome)->AsFloat(); }

}  // namespace

double DesoneracaoF1(double a, double base) { return a / 100 * base; }

double DesoneracaoF2(double a, double preco) {
    if (a >= 100) return 0;
    return preco / (1 - a / 100) * a / 100;
}

double DesoneracaoF3(double a, double r, double preco) {
    if (a >= 100) return 0;
    return (1 - a / 100 * (1 - r / 100)) * preco / (1 - a / 100) - preco;
}

void CalculaDesoneracaoFaturamento(data::Dataset& item, const ContextoDesoneracao& c) {
    const QString& m = c.metodo;
    auto e = [&](std::initializer_list<const char*> metodos) {
        for (const char* x : metodos)
            if (m == QLatin1String(x)) return true;
        return false;
    };
    if (!e({"METODO_M", "METODO_H", "METODO_E", "METODO_O", "METODO_P"})) return;

    const double a = Valor(item, "ALIQUOTA_DESONERACAO");
    const double r = Valor(item, "ALIQUOTA_REDUCAO");
    const double B = Valor(item, "BASE_CALCULO_ICMS");
    const double P = Valor(item, "PRECO_NOTA_FISCAL");
    data::Field* valor = Campo(item, "VALOR_DESONERACAO_ICMS");
    data::Field* motivo = Campo(item, "MOTIVO_DESONERACAO_ICMS");
    data::Field* ajuste = Campo(item, "COD_AJUSTE_ICMS_DESONERADO");

    auto motivoECodigo = [&](int mot, bool comCodigo) {
        if (!(valor->AsFloat() > 0)) return;
        motivo->SetAsInteger(mot);
        if (comCodigo) {
            if (c.codigoAjuste.isEmpty())
                ajuste->Clear();
            else
                ajuste->SetAsString(c.codigoAjuste);
        }
    };
    auto grava = [&](double fx, int mot, bool comCodigo) {
        valor->SetAsFloat(fx);
        motivoECodigo(mot, comCodigo);
    };
    auto limpa = [&] {
        if (!(valor->AsFloat() > 0)) return;
        valor->SetAsFloat(0);
        motivo->Clear();
        ajuste->Clear();
    };

    const bool resolucao = m == QLatin1String("METODO_M") ? c.possuiResolucao != 0 : c.possuiResolucao == 1;
    const bool diferimentoComReducao = c.diferimento == 1 && c.tipoReducao >= 1;
    const bool especial = (c.possuiSuframa && c.suframaValido) || c.orgaoPublico;
    const bool tipo1 = c.tipoTributacao == 1;

    if (e({"METODO_M", "METODO_H"}) && especial) {
        grava(DesoneracaoF1(a, B), c.orgaoPublico && !c.possuiSuframa ? 8 : 7, false);
        return;
    }
    if (e({"METODO_O", "METODO_P"}) && c.possuiSuframa) return;
    if (!c.beneficio) return limpa();
    if (tipo1 && resolucao && diferimentoComReducao) {
        if (r <= 0) return limpa();
        return grava(DesoneracaoF3(a, r, P), 9, true);
    }
    if (tipo1 && resolucao) {
        if (m == QLatin1String("METODO_H")) {
            if (c.diferimento == 1) valor->SetAsFloat(DesoneracaoF2(a, P));
            return motivoECodigo(9, true);
        }
        if (c.diferimento != 1) return limpa();
        return grava(DesoneracaoF2(a, P), 9, true);
    }
    if (!tipo1 && resolucao) return grava(DesoneracaoF2(a, P), 9, true);
    if (m == QLatin1String("METODO_M")) grava(DesoneracaoF1(a, B), 9, false);
}

double ValorOperacaoDesoneracao(data::Dataset& item, const NotaValorOperacao& nota) {
    if (!nota.encontrada) return 0;
    if (nota.complemento) return Valor(item, "VALOR_TOTAL");
    if (nota.pontoVenda && !nota.cupom && Valor(item, "DESCONTO_VALOR") == 0) return Valor(item, "VALOR_TOTAL");
    const bool peso = Campo(item, "CODIGO_UNIDADE_MEDIDA")->AsString().toUpper() == QLatin1String("KG");
    return Valor(item, peso ? "PESO" : "QUANTIDADE") * Valor(item, "VALOR_UNITARIO");
}

void CalculaDesoneracaoAvulsa(data::Dataset& item, const ContextoDesoneracaoAvulsa& c,
                              const std::function<double()>& valorOperacao) {
    const double AD = Valor(item, "ALIQUOTA_DESONERACAO");
    const double VT = Valor(item, "VALOR_TOTAL");
    const double RED = Valor(item, "REDUCAO_BASE_ICMS");
    data::Field* valor = Campo(item, "VALOR_DESONERACAO");
    data::Field* motivo = Campo(item, "MOTIVO_DESONERACAO_ICMS");
    data::Field* ajuste = Campo(item, "COD_AJUSTE_ICMS_DESONERADO");
    auto codigo = [&] {
        if (c.codigoAjuste.isEmpty())
            ajuste->Clear();
        else
            ajuste->SetAsString(c.codigoAjuste);
    };
    auto marca = [&] {
        if (!(valor->AsFloat() > 0)) return;
        motivo->SetAsInteger(9);
        codigo();
    };
    auto zera = [&] {
        valor->SetAsFloat(0);
        motivo->Clear();
        ajuste->Clear();
    };
    auto limpa = [&] {
        if (valor->AsFloat() > 0) zera();
    };

    if (c.possuiResolucao == 0) {
        if (c.exigeBeneficio && VT > 0) valor->SetAsFloat(ArredondaDecimais(2, VT * AD / 100));
        return;
    }
    if (c.destinatarioEspecial) return;
    const double base = valorOperacao();
    if (VT <= 0) return;
    const bool beneficio = c.exigeBeneficio && AD > 0 && c.beneficioEmpresa;
    if (c.tipoTributacao != 1) {
        if (!beneficio) return;
        if (c.possuiResolucao != 1) return limpa();
        valor->SetAsFloat(DesoneracaoF2(AD, base));
        return marca();
    }
    if (!beneficio) return limpa();
    if (c.possuiResolucao != 1) return;
    if (c.diferimento != 0 || c.tipoReducao < 1) {
        if (c.diferimento != 1) return zera();
        valor->SetAsFloat(DesoneracaoF2(AD, base));
        return marca();
    }
    if (RED <= 0) return limpa();
    const double v = DesoneracaoF3(AD, RED, base);
    if (v <= 0) return zera();
    valor->SetAsFloat(v);
    motivo->SetAsInteger(9);
    codigo();
}

BeneficioFiscalItem LeBeneficioFiscalItem(const QVariant& codigoProduto, const QString& regiaoDestino,
                                          const QVariant& categoriaPedido) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral(
        "SELECT F.POSSUI_RESOLUCAO_SEFAZ_33, F.CODIGO_AJUSTE\n"
        "  FROM VELDA_VEN.ITEM_GRUPO_ICMS I\n"
        "  JOIN VELDA_VEN.GRUPO_ICMS_BENEFICIO_FISCAL F ON F.SEQUENCIAL_ITEM_GRUPO_ICMS = I.SEQUENCIAL_ITEM_GRUPO_ICMS\n"
        "  JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_GRUPO_ICMS = I.SEQUENCIAL_GRUPO_ICMS\n"
        " WHERE P.CODIGO_PRODUTO = :produto AND F.BENEFICIO_FISCAL = 'ID' AND I.DESTINO = :destino\n"
        "   AND I.SEQUENCIAL_CATEGORIA_PEDIDO = :categoria\n"
        " ORDER BY P.SEQUENCIAL_PRODUTO, I.SEQUENCIAL_ITEM_GRUPO_ICMS"));
    Q.ParamByName(QStringLiteral("produto"))->SetValue(codigoProduto);
    Q.ParamByName(QStringLiteral("destino"))->SetAsString(regiaoDestino);
    Q.ParamByName(QStringLiteral("categoria"))->SetValue(categoriaPedido);
    Q.Open();
    BeneficioFiscalItem b;
    if (Q.IsEmpty()) return b;
    b.encontrado = true;
    b.possuiResolucao = Q.FieldByName(QStringLiteral("POSSUI_RESOLUCAO_SEFAZ_33"))->AsInteger();
    if (b.possuiResolucao != 0) b.codigoAjuste = Q.FieldByName(QStringLiteral("CODIGO_AJUSTE"))->AsString();
    return b;
}

BeneficioFiscalItem LeBeneficioFiscalItem(data::Dataset& item, data::Dataset& nota) {
    return LeBeneficioFiscalItem(item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->Value(),
                                 RegiaoUFCliente(nota.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsFloat()),
                                 nota.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->Value());
}

bool EmpresaPossuiBeneficioICMS(const QString& situacao, double empresa) {
    data::Query Q(&Data_Base());
    Q.SQL().SetText(QStringLiteral("SELECT 1 FROM VELDA_FIS.EMPRESA_BENEFICIO_ICMS\n"
                                   " WHERE CODIGO_EMPRESA = :empresa AND CODIGO_SITUACAO_TRIBUTARIA = :situacao"));
    Q.ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    Q.ParamByName(QStringLiteral("situacao"))->SetAsString(situacao);
    Q.Open();
    return !Q.IsEmpty();
}
