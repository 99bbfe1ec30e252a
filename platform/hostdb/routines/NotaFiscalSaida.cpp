#include "platform/hostdb/routines/NotaFiscalSaida.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Numbering.h"
#include "platform/hostdb/Routines.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/rtl/MathUtils.h"
#include "platform/rtl/Relogio.h"

namespace hostdb::routines {
namespace {

// The items of the note as the TX2 lists them: an invoiced note's products (VELDA_VEN.ITEM_SAIDA_PRODUTO,
// by the quantity invoiced, as the invoicing values the note) and a typed note's items
// (VELDA_MAT.ITEM_NOTA_SERVICO, by weight when their unit is the kilo, as its validation values them),
// each with its value rounded to the cent. A typed item brings the taxes its screen worked out (its ICMS
// situation with origin, bases, rates, reductions and values of ICMS, ST and relief, IPI, PIS and
// COFINS, its discount and its share of the note's expenses); the invoicing works out none, so an
// invoiced product's are empty.
const char* const kItens =
    "SELECT I.ID_ITEM_SAIDA_PRODUTO CHAVE, TO_CHAR(P.CODIGO_PRODUTO) CODIGO, NVL(P.DESCRICAO_FATURAMENTO, P.DESCRICAO) "
    "DESCRICAO, NVL(P.UNIDADE_MEDIDA, NVL(I.CODIGO_UNIDADE_MEDIDA, 'UN')) UNIDADE, I.CODIGO_NCM NCM, "
    "I.CODIGO_NATUREZA_OPERACAO NATUREZA, I.QUANTIDADE QUANTIDADE, I.VALOR_UNITARIO VALOR_UNITARIO, "
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL "
    "FROM VELDA_VEN.ITEM_SAIDA_PRODUTO I LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA "
    "UNION ALL "
    "SELECT I.SEQUENCIAL_ITEM_NOTA_SERVICO, TO_CHAR(NVL(I.CODIGO_PRODUTO, P.CODIGO_PRODUTO)), "
    "NVL(I.DESCRICAO, P.DESCRICAO), NVL(I.CODIGO_UNIDADE_MEDIDA, NVL(P.UNIDADE_MEDIDA, 'UN')), I.CODIGO_NCM, "
    "I.CODIGO_NATUREZA_OPERACAO, CASE WHEN I.CODIGO_UNIDADE_MEDIDA = 'KG' THEN NVL(I.PESO, I.QUANTIDADE) "
    "ELSE I.QUANTIDADE END, I.VALOR_UNITARIO, "
    "TRIM(I.CODIGO_SITUACAO_TRIBUTARIA), I.MODALIDADE_ICMS, I.REDUCAO_BASE_ICMS, I.BASE_CALCULO_ICMS, "
    "NVL(I.ICMS, I.ALIQUOTA_ICMS_NFE), I.VALOR_ICMS_NFE, I.ICMS_DIFERIDO, I.VALOR_DESONERACAO, "
    "I.MOTIVO_DESONERACAO_ICMS, I.MODALIDADE_ICMS_ST, I.REDUCAO_BASE_ICMS_ST, I.BASE_CALCULO_ICMS_ST, "
    "I.ALIQUOTA_ICMS_ST, I.VALOR_ICMS_ST, I.BASE_CALCULO_ICMS_ST_RETIDO, I.ALIQUOTA_ICMS_ST_RETIDO, "
    "I.VALOR_ICMS_ST_RETIDO, TRIM(I.SITUACAO_TRIBUTARIA_IPI), I.BASE_CALCULO_IPI, NVL(I.IPI, I.ALIQUOTA_IPI_NFE), "
    "NVL(I.IPI_VALOR, I.VALOR_IPI_NFE), TRIM(I.SITUACAO_TRIBUTARIA_PIS), I.BASE_CALCULO_PIS, "
    "I.ALIQUOTA_PERCENTUAL_PIS, I.VALOR_PIS_NFE, TRIM(I.SITUACAO_TRIBUTARIA_COFINS), I.BASE_CALCULO_COFINS, "
    "I.ALIQUOTA_PERCENTUAL_COFINS, I.VALOR_COFINS_NFE, NVL(I.DESCONTO_VALOR, 0) + NVL(I.VALOR_DESCONTO_RATEIO, 0), "
    "I.DESPESAS_ACESSORIAS "
    "FROM VELDA_MAT.ITEM_NOTA_SERVICO I LEFT JOIN VELDA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
    "WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY 1";

QString Digitos(const QString& texto) {
    QString d;
    for (const QChar ch : texto)
        if (ch.isDigit()) d += ch;
    return d;
}

// An amount in cents, rounded from the decimal value it stands for (halves away from zero): the item
// keeps its taxes unrounded, the layout takes them to the cent, and the note's totals are the sums of
// the items' cents.
qint64 Centavos(const QVariant& valor) {
    if (valor.isNull()) return 0;
    return qint64(std::llround(rtl::SimpleRoundTo(rtl::SimpleRoundTo(valor.toDouble(), -9), -2) * 100.0));
}
QString Dinheiro(qint64 centavos) {
    return QString::number(double(centavos) / 100.0, 'f', 2);
}
// A rate as the layout writes it, with four decimals.
QString Taxa(const QVariant& valor) {
    return QString::number(rtl::SimpleRoundTo(valor.toDouble(), -4), 'f', 4);
}
bool Positivo(const QVariant& valor) {
    return !valor.isNull() && valor.toDouble() > 0.00001;
}

// The note's totals as the layout sums them from its items, in cents.
struct TotaisNota {
    qint64 vBC = 0, vICMS = 0, vICMSDeson = 0, vBCST = 0, vST = 0, vProd = 0, vDesc = 0, vOutro = 0, vIPI = 0,
           vPIS = 0, vCOFINS = 0;
    // The note's value: products less discounts, plus ST, other expenses and IPI (no freight, insurance,
    // import tax or services on these notes; the relief is not deducted, as no item asks it to be).
    qint64 vNF() const { return vProd - vDesc + vST + vOutro + vIPI; }
};

// The tax fields of one typed item, by the groups of the layout its situations choose.
struct ImpostosItem {
    std::vector<std::pair<QString, QString>> campos;  // TX2 columns of V_NFE_ITEM_TX2 with their values
    bool icms = false, pis = false, cofins = false;
    void set(const QString& coluna, const QString& valor) {
        for (auto& c : campos)
            if (c.first == coluna) {
                c.second = valor;
                return;
            }
        campos.emplace_back(coluna, valor);
    }
};

// The ICMS situation is stored with its origin ("020": origin 0, situation 20). The monophasic fuel
// situations (02, 15, 53, 61) carry ad-rem quantities the note's totals do not sum here: such an item
// keeps the untaxed form, as does an item without situation.
void ImpostosIcms(const QVariantList& v, ImpostosItem& r, TotaisNota& t) {
    const QString situacao = v.value(8).toString();
    if (situacao.size() != 3 || Digitos(situacao) != situacao) return;
    const QString cst = situacao.mid(1, 2);
    static const QStringList kGrupos{QStringLiteral("00"), QStringLiteral("10"), QStringLiteral("20"),
                                     QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("41"),
                                     QStringLiteral("50"), QStringLiteral("51"), QStringLiteral("60"),
                                     QStringLiteral("70"), QStringLiteral("90")};
    if (!kGrupos.contains(cst)) return;
    r.icms = true;
    auto campo = [&r](const char* nome, const QString& valor) { r.set(QString::fromLatin1(nome), valor); };
    const QString origem = situacao.left(1);
    campo("ORIG_N11", origem);
    campo("CST_N12", cst);
    campo("CST_ICMS", situacao);
    const QString modalidade = v.value(9).isNull() ? QStringLiteral("3") : QString::number(v.value(9).toInt());
    const bool proprio = cst == QLatin1String("00") || cst == QLatin1String("10") || cst == QLatin1String("20") ||
                         cst == QLatin1String("51") || cst == QLatin1String("70") || cst == QLatin1String("90");
    const bool reducao = cst == QLatin1String("20") || cst == QLatin1String("70");
    const bool st = cst == QLatin1String("10") || cst == QLatin1String("30") || cst == QLatin1String("70") ||
                    cst == QLatin1String("90");
    // Situations 51 and 90 write their own ICMS only when the item has a base; the others always.
    const bool comBase = (cst != QLatin1String("51") && cst != QLatin1String("90")) || Positivo(v.value(11));
    if (proprio && comBase) {
        const qint64 base = Centavos(v.value(11)), valor = Centavos(v.value(13));
        campo("MODBC_N13", modalidade);
        if (reducao || Positivo(v.value(10))) campo("PREDBC_N14", Taxa(v.value(10)));
        campo("VBC_N15", Dinheiro(base));
        campo("PICMS_N16", Taxa(v.value(12)));
        if (cst == QLatin1String("51")) {
            // The deferred part: the operation's ICMS, the deferral rate and what the deferral leaves unpaid.
            const qint64 operacao = Centavos(v.value(12).toDouble() * v.value(11).toDouble() / 100.0);
            campo("VICMSOP_N16A", Dinheiro(operacao));
            campo("PDIF_N16B", Taxa(v.value(14)));
            campo("VICMSDIF_N16C", Dinheiro(operacao - valor));
        }
        campo("VICMS_N17", Dinheiro(valor));
        t.vBC += base;
        t.vICMS += valor;
    }
    if (st && (cst != QLatin1String("90") || Positivo(v.value(19)))) {
        const qint64 base = Centavos(v.value(19)), valor = Centavos(v.value(21));
        campo("MODBCST_N18", v.value(17).isNull() ? QStringLiteral("4") : QString::number(v.value(17).toInt()));
        if (Positivo(v.value(18))) campo("PREDBCST_N20", Taxa(v.value(18)));
        campo("VBCST_N21", Dinheiro(base));
        campo("PICMSST_N22", Taxa(v.value(20)));
        campo("VICMSST_N23", Dinheiro(valor));
        t.vBCST += base;
        t.vST += valor;
    }
    if (cst == QLatin1String("60") && Positivo(v.value(22))) {
        campo("VBCSTRET_N26", Dinheiro(Centavos(v.value(22))));
        campo("PST_N26A", Taxa(v.value(23)));
        campo("VICMSSTRET_N27", Dinheiro(Centavos(v.value(24))));
    }
    // The relief, with its reason (the benefit's 9, "outros", when the item names none).
    const bool desonera = cst == QLatin1String("20") || cst == QLatin1String("30") || cst == QLatin1String("40") ||
                          cst == QLatin1String("41") || cst == QLatin1String("50") || cst == QLatin1String("70") ||
                          cst == QLatin1String("90");
    if (desonera && Centavos(v.value(15)) > 0) {
        const qint64 valor = Centavos(v.value(15));
        campo("VICMSDESON_N28A", Dinheiro(valor));
        campo("MOTDESICMS_N28", v.value(16).isNull() ? QStringLiteral("9") : QString::number(v.value(16).toInt()));
        t.vICMSDeson += valor;
    }
}

// IPI: taxed situations (00, 49, 50, 99) with base, rate and value, the others as not taxed; the framing
// code the general one (999), as the items keep none.
void ImpostosIpi(const QVariantList& v, ImpostosItem& r, TotaisNota& t) {
    const QString cst = v.value(25).toString();
    static const QStringList kTributado{QStringLiteral("00"), QStringLiteral("49"), QStringLiteral("50"),
                                        QStringLiteral("99")};
    static const QStringList kNaoTributado{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                           QStringLiteral("04"), QStringLiteral("05"), QStringLiteral("51"),
                                           QStringLiteral("52"), QStringLiteral("53"), QStringLiteral("54"),
                                           QStringLiteral("55")};
    if (!kTributado.contains(cst) && !kNaoTributado.contains(cst)) return;
    r.set(QStringLiteral("CENQ_O06"), QStringLiteral("999"));
    r.set(QStringLiteral("CST_O09"), cst);
    if (!kTributado.contains(cst)) return;
    const qint64 valor = Centavos(v.value(28));
    r.set(QStringLiteral("VBC_O10"), Dinheiro(Centavos(v.value(26))));
    r.set(QStringLiteral("PIPI_O13"), Taxa(v.value(27)));
    r.set(QStringLiteral("VIPI_O14"), Dinheiro(valor));
    t.vIPI += valor;
}

// PIS or COFINS by its situation: 01 and 02 by rate, 04 to 09 not taxed, 49 to 99 others (by rate);
// situation 03 (by quantity) and unknown ones keep the untaxed form.
bool ImpostoContribuicao(const QVariantList& v, int primeira, const char* const nomes[4], ImpostosItem& r,
                         qint64& total) {
    const QString cst = v.value(primeira).toString();
    if (cst.size() != 2 || Digitos(cst) != cst) return false;
    const int n = cst.toInt();
    const bool aliquota = n == 1 || n == 2, outras = n >= 49 && n <= 99, naoTributado = n >= 4 && n <= 9;
    if (!aliquota && !outras && !naoTributado) return false;
    r.set(QString::fromLatin1(nomes[0]), cst);
    if (naoTributado) return true;
    const qint64 valor = Centavos(v.value(primeira + 3));
    r.set(QString::fromLatin1(nomes[1]), Dinheiro(Centavos(v.value(primeira + 1))));
    r.set(QString::fromLatin1(nomes[2]), Taxa(v.value(primeira + 2)));
    r.set(QString::fromLatin1(nomes[3]), Dinheiro(valor));
    total += valor;
    return true;
}

TotaisNota GravaItensTx2(Connection& c, const QVariant& idNota, const QVariant& nota) {
    auto q = c.prepare(QString::fromLatin1(kItens));
    q->bind(QStringLiteral("NOTA"), nota);
    q->execute();
    std::vector<QVariantList> itens;
    while (q->next()) {
        QVariantList linha;
        for (int i = 0; i < 39; ++i) linha << q->value(i);
        itens.push_back(linha);
    }
    TotaisNota totais;
    // The TX2 numbers the items by their place on the note, under the record's key: what another try
    // of the same invoicing writes again, whatever sequence numbers the items drew.
    qlonglong posicao = 0;
    for (const QVariantList& i : itens) {
        ++posicao;
        const QString natureza = Digitos(i.value(5).toString().section(u'.', 0, 0));
        const QString ncm = Digitos(i.value(4).toString());
        const double quantidade = i.value(6).toDouble(), unitario = i.value(7).toDouble();
        const double valor = std::round(quantidade * unitario * 100.0) / 100.0;
        ImpostosItem imp;
        ImpostosIcms(i, imp, totais);
        static const char* const kPis[4] = {"CST_Q06", "VBC_Q07", "PPIS_Q08", "VPIS_Q09"};
        static const char* const kCofins[4] = {"CST_S06", "VBC_S07", "PCOFINS_S08", "VCOFINS_S11"};
        imp.pis = ImpostoContribuicao(i, 29, kPis, imp, totais.vPIS);
        imp.cofins = ImpostoContribuicao(i, 33, kCofins, imp, totais.vCOFINS);
        ImpostosIpi(i, imp, totais);
        // What the item stores no tax for goes as today: ICMS 41 of origin 0, PIS and COFINS 07.
        if (!imp.icms) {
            imp.set(QStringLiteral("ORIG_N11"), QStringLiteral("0"));
            imp.set(QStringLiteral("CST_N12"), QStringLiteral("41"));
            imp.set(QStringLiteral("CST_ICMS"), QStringLiteral("41"));
        }
        if (!imp.pis) imp.set(QStringLiteral("CST_Q06"), QStringLiteral("07"));
        if (!imp.cofins) imp.set(QStringLiteral("CST_S06"), QStringLiteral("07"));
        const qint64 desconto = Centavos(i.value(37)), outras = Centavos(i.value(38));
        if (desconto > 0) imp.set(QStringLiteral("VDESC_I17"), Dinheiro(desconto));
        if (outras > 0) imp.set(QStringLiteral("VOUTRO_I17A"), Dinheiro(outras));
        const qint64 produto = qint64(std::llround(valor * 100.0));
        totais.vProd += produto;
        totais.vDesc += std::max<qint64>(desconto, 0);
        totais.vOutro += std::max<qint64>(outras, 0);

        Binds b{{QStringLiteral("ITEM"), idNota.toLongLong() * 1000 + posicao},
                {QStringLiteral("ID"), idNota},
                {QStringLiteral("DESCRICAO"), i.value(2)},
                {QStringLiteral("CODIGO"), i.value(1).toString().isEmpty() ? QString::number(posicao) : i.value(1).toString()},
                {QStringLiteral("NCM"), ncm.size() == 8 ? ncm : QStringLiteral("02012020")},
                {QStringLiteral("CFOP"), natureza.size() == 4 ? natureza : QStringLiteral("5101")},
                {QStringLiteral("UNIDADE"), i.value(3).toString().left(6)},
                {QStringLiteral("QUANTIDADE"), quantidade},
                {QStringLiteral("UNITARIO"), unitario},
                {QStringLiteral("VALOR"), valor},
                {QStringLiteral("QTEXTO"), QString::number(quantidade, 'f', 4)},
                {QStringLiteral("UTEXTO"), QString::number(unitario, 'f', 10)},
                {QStringLiteral("VTEXTO"), QString::number(valor, 'f', 2)}};
        QStringList colunas, valores;
        for (const auto& [nome, v] : imp.campos) {
            colunas << nome;
            valores << QLatin1Char(':') + nome;
            b.set(nome, v);
        }
        c.execute(QStringLiteral(
                      "INSERT INTO VELDA_NFE.V_NFE_ITEM_TX2 (ID_ITEM_NOTA, ID_NOTA_FISCAL, DESCRICAO, QUANTIDADE, "
                      "VALOR_UNITARIO, VALOR_TOTAL, CPROD_I02, CEAN_I03, NCM_I05, CFOP_I08, UCOM_I09, QCOM_I10, "
                      "VUNCOM_I10A, VPROD_I11, CEANTRIB_I12, UTRIB_I13, QTRIB_I14, VUNTRIB_I14A, INDTOT_I17B, %1) "
                      "VALUES (:ITEM, :ID, :DESCRICAO, :QUANTIDADE, :UNITARIO, :VALOR, "
                      ":CODIGO, 'SEM GTIN', :NCM, :CFOP, :UNIDADE, :QTEXTO, :UTEXTO, :VTEXTO, 'SEM GTIN', :UNIDADE, "
                      ":QTEXTO, :UTEXTO, '1', %2)")
                      .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))),
                  b);
    }
    return totais;
}

// The issue and departure moments of the note's header: the current instant on the clock of the
// issuer's state, in its offset, whatever zone the machine runs in. A note dated another day than
// today (on the state's clock or the machine's) keeps its day, at the state's time of day.
void MomentosDoCabecalho(Connection& c, Binds& b) {
    auto q = c.prepare(QStringLiteral(
        "SELECT ES.FUSO_HORARIO, E.UF, TO_CHAR(N.DATA_EMISSAO, 'YYYY-MM-DD'), "
        "TO_CHAR(N.DATA_SAIDA_ENTRADA, 'YYYY-MM-DD') FROM VELDA_NFE.NOTA_FISCAL N "
        "LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA "
        "LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF WHERE N.ID_NOTA_FISCAL = :ID"));
    q->bind(QStringLiteral("ID"), b.value(QStringLiteral("ID")));
    q->execute();
    QString fuso, emissao, saida;
    if (q->next()) {
        fuso = q->value(0).toString().trimmed();
        if (fuso.isEmpty()) fuso = rtl::FusoDaUF(q->value(1).toString());
        emissao = q->value(2).toString();
        saida = q->value(3).toString();
    }
    const QDateTime agora = rtl::AgoraNoFuso(fuso);
    const auto momento = [&](const QString& dia) -> QVariant {
        if (dia.isEmpty()) return QVariant();
        const QDate d = rtl::DiaDeEmissao(QDate::fromString(dia, QStringLiteral("yyyy-MM-dd")), fuso);
        return d.toString(QStringLiteral("yyyy-MM-dd")) + agora.toString(QStringLiteral("'T'HH:mm:ss")) +
               rtl::FusoNormalizado(fuso);
    };
    b.set(QStringLiteral("DHEMI"), momento(emissao));
    b.set(QStringLiteral("DHSAIENT"), momento(saida));
}

// The note's header row of the TX2: issuer (the company, its CNPJ also as the issuer's document the
// TX2 query sends), recipient (the NF-e record's entity), the key's parts (its numeric code also as the
// key's password, which the TX2 query sends as cNF), the dates of the note, the company's environment
// and the items' total.
void GravaCabecalhoTx2(Connection& c, const QVariant& idNota) {
    Binds b{{QStringLiteral("ID"), idNota}};
    MomentosDoCabecalho(c, b);
    c.execute(QStringLiteral(
                  "INSERT INTO VELDA_NFE.V_NFE_TX2 (ID_NOTA_FISCAL, SENHA_CHAVE_ACESSO, DOCUMENTO_EMITENTE, VERSAO_A02, "
                  "CUF_B02, CNF_B03, NATOP_B04, MOD_B06, "
                  "SERIE_B07, NNF_B08, DHEMI_B09, DHSAIENT_B10, TPNF_B11, IDDEST_B11A, CMUNFG_B12, TPIMP_B21, TPEMIS_B22, "
                  "CDV_B23, TPAMB_B24, FINNFE_B25, INDFINAL_B25A, INDPRES_B25B, PROCEMI_B26, VERPROC_B27, "
                  "CNPJ_C02, XNOME_C03, XLGR_C06, NRO_C07, XBAIRRO_C09, CMUN_C10, XMUN_C11, UF_C12, CEP_C13, CPAIS_C14, "
                  "XPAIS_C15, IE_C17, CRT_C21, DOCUMENTO_DEST, XNOME_E04, INDIEDEST_E16A, XLGR_E06, NRO_E07, XBAIRRO_E09, "
                  "CMUN_E10, XMUN_E11, UF_E12, CEP_E13, CPAIS_E14, XPAIS_E15, IE_E17, EMAIL_E19, "
                  "VBC_W03, VICMS_W04, VICMSDESON_W04A, VFCP_W04H, VBCST_W05, VST_W06, VFCPST_W06A, VFCPSTRET_W06B, "
                  "VPROD_W07, VFRETE_W08, VSEG_W09, VDESC_W10, VII_W11, VIPI_W12, VIPIDEVOL_W12A, VPIS_W13, VCOFINS_W14, "
                  "VOUTRO_W15, VNF_W16, MODFRETE_X02)\n"
                  "SELECT N.ID_NOTA_FISCAL, SUBSTR(N.CHAVE_ACESSO, 36, 8), "
                  "REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', ''), '4.00', SUBSTR(N.CHAVE_ACESSO, 1, 2), "
                  "SUBSTR(N.CHAVE_ACESSO, 36, 8), "
                  "'VENDA DE MERCADORIA', SUBSTR(N.CHAVE_ACESSO, 21, 2), TO_CHAR(TO_NUMBER(SUBSTR(N.CHAVE_ACESSO, 23, 3))), "
                  "TO_CHAR(TO_NUMBER(SUBSTR(N.CHAVE_ACESSO, 26, 9))), "
                  ":DHEMI, :DHSAIENT, "
                  "'1', CASE WHEN D.UF IS NULL OR D.UF = E.UF THEN '1' ELSE '2' END, TO_CHAR(CE.CODIGO_MUNICIPIO_IBGE), "
                  "'1', SUBSTR(N.CHAVE_ACESSO, 35, 1), SUBSTR(N.CHAVE_ACESSO, 44, 1), "
                  "TO_CHAR(NVL(PN.IDENTIFICACAO_AMBIENTE_NFE, 2)), TO_CHAR(NVL(N.FINALIDADE_EMISSAO, 1)), '0', '9', '0', "
                  "'CORVANA', REPLACE(REPLACE(REPLACE(E.CGC, '.', ''), '/', ''), '-', ''), E.RAZAO_SOCIAL, E.ENDERECO, "
                  "E.NUMERO, E.BAIRRO, TO_CHAR(CE.CODIGO_MUNICIPIO_IBGE), E.CIDADE, E.UF, REPLACE(E.CEP, '-', ''), '1058', "
                  "'BRASIL', REPLACE(REPLACE(E.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '3', "
                  "REPLACE(REPLACE(REPLACE(D.CPF_CNPJ, '.', ''), '/', ''), '-', ''), NVL(D.RAZAO_SOCIAL, D.NOME), "
                  "CASE WHEN D.INSCRICAO_ESTADUAL = 'ISENTO' THEN '2' WHEN D.INSCRICAO_ESTADUAL IS NOT NULL THEN '1' "
                  "ELSE '9' END, "
                  "CASE WHEN CD.ID_CIDADE IS NOT NULL THEN D.ENDERECO END, "
                  "CASE WHEN CD.ID_CIDADE IS NOT NULL THEN NVL(D.NUMERO, 'S/N') END, "
                  "CASE WHEN CD.ID_CIDADE IS NOT NULL THEN D.BAIRRO END, TO_CHAR(CD.CODIGO_MUNICIPIO_IBGE), CD.DESCRICAO, "
                  "CD.UF, CASE WHEN CD.ID_CIDADE IS NOT NULL THEN REPLACE(D.CEP, '-', '') END, "
                  "CASE WHEN CD.ID_CIDADE IS NOT NULL THEN '1058' END, CASE WHEN CD.ID_CIDADE IS NOT NULL THEN 'BRASIL' END, "
                  "CASE WHEN D.INSCRICAO_ESTADUAL <> 'ISENTO' THEN REPLACE(REPLACE(D.INSCRICAO_ESTADUAL, '.', ''), '-', '') "
                  "END, D.EMAIL, "
                  "'0.00', '0.00', '0.00', '0.00', '0.00', '0.00', '0.00', '0.00', T.TOTAL, '0.00', '0.00', '0.00', '0.00', "
                  "'0.00', '0.00', '0.00', '0.00', '0.00', T.TOTAL, "
                  // The freight's modality of the note (C: 0 by the sender, F: 1 by the recipient, else its
                  // layout code); a note without one has no transport.
                  "NVL((SELECT DECODE(MAX(S.TIPO_FRETE), 'C', '0', 'F', '1', MAX(S.TIPO_FRETE)) FROM VELDA_MAT.NOTA_SAIDA S "
                  "WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL), '9')\n"
                  "FROM VELDA_NFE.NOTA_FISCAL N\n"
                  "JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                  "JOIN (SELECT ID_NOTA_FISCAL, TO_CHAR(SUM(VALOR_TOTAL), 'FM9999999990.00') TOTAL\n"
                  "        FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_NOTA_FISCAL = :ID GROUP BY ID_NOTA_FISCAL) T\n"
                  "  ON T.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
                  "LEFT JOIN VELDA_NFE.PARAMETROS PN ON PN.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                  "LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF\n"
                  "LEFT JOIN VELDA_FIN.CIDADE CE ON CE.ID_CIDADE = (SELECT MIN(C.ID_CIDADE) FROM VELDA_FIN.CIDADE C\n"
                  "  WHERE C.UF = E.UF AND C.CODIGO_MUNICIPIO_IBGE IS NOT NULL\n"
                  "    AND C.DESCRICAO = UPPER(REPLACE(E.CIDADE, 'ã', 'a')))\n"
                  "LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = N.ID_ENTIDADE_DEST\n"
                  "LEFT JOIN VELDA_FIN.CIDADE CD ON CD.ID_CIDADE = D.CODIGO_CIDADE AND CD.CODIGO_MUNICIPIO_IBGE IS NOT NULL\n"
                  "  AND D.ENDERECO IS NOT NULL AND D.BAIRRO IS NOT NULL\n"
                  "WHERE N.ID_NOTA_FISCAL = :ID"),
              b);
}

// The note's totals and transport on its TX2 header: the totals the items sum to (an untaxed note keeps
// no ICMS or ST value, as before) and the note's volumes, their kind and brand, and its weights.
void GravaTotaisTx2(Connection& c, const QVariant& idNota, const QVariant& nota, const TotaisNota& t) {
    auto n = c.prepare(QStringLiteral("SELECT QUANTIDADE_VOLUMES, TRIM(ESPECIE_VOLUMES), TRIM(MARCA), PESO_LIQUIDO, "
                                      "PESO_BRUTO FROM VELDA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"));
    n->bind(QStringLiteral("NOTA"), nota);
    n->execute();
    QVariant volumes, especie, marca, pesoL, pesoB;
    if (n->next()) {
        if (Positivo(n->value(0))) volumes = QString::number(std::llround(n->value(0).toDouble()));
        if (!n->value(1).toString().isEmpty()) especie = n->value(1).toString().left(60);
        if (!n->value(2).toString().isEmpty()) marca = n->value(2).toString().left(60);
        if (Positivo(n->value(3))) pesoL = QString::number(rtl::SimpleRoundTo(n->value(3).toDouble(), -3), 'f', 3);
        if (Positivo(n->value(4))) pesoB = QString::number(rtl::SimpleRoundTo(n->value(4).toDouble(), -3), 'f', 3);
    }
    auto seHouver = [](qint64 centavos) { return centavos > 0 ? QVariant(double(centavos) / 100.0) : QVariant(); };
    Binds b{{QStringLiteral("ID"), idNota},
            {QStringLiteral("BASE_ICMS"), seHouver(t.vBC)},
            {QStringLiteral("VALOR_ICMS"), seHouver(t.vICMS)},
            {QStringLiteral("VALOR_ST"), seHouver(t.vST)},
            {QStringLiteral("VBC"), Dinheiro(t.vBC)},
            {QStringLiteral("VICMS"), Dinheiro(t.vICMS)},
            {QStringLiteral("VDESON"), Dinheiro(t.vICMSDeson)},
            {QStringLiteral("VBCST"), Dinheiro(t.vBCST)},
            {QStringLiteral("VST"), Dinheiro(t.vST)},
            {QStringLiteral("VPROD"), Dinheiro(t.vProd)},
            {QStringLiteral("VDESC"), Dinheiro(t.vDesc)},
            {QStringLiteral("VIPI"), Dinheiro(t.vIPI)},
            {QStringLiteral("VPIS"), Dinheiro(t.vPIS)},
            {QStringLiteral("VCOFINS"), Dinheiro(t.vCOFINS)},
            {QStringLiteral("VOUTRO"), Dinheiro(t.vOutro)},
            {QStringLiteral("VNF"), Dinheiro(t.vNF())},
            {QStringLiteral("QVOL"), volumes},
            {QStringLiteral("ESP"), especie},
            {QStringLiteral("MARCA"), marca},
            {QStringLiteral("PESOL"), pesoL},
            {QStringLiteral("PESOB"), pesoB}};
    c.execute(QStringLiteral(
                  "UPDATE VELDA_NFE.V_NFE_TX2 SET BASE_ICMS = :BASE_ICMS, VALOR_ICMS = :VALOR_ICMS, VALOR_ST = :VALOR_ST, "
                  "VBC_W03 = :VBC, VICMS_W04 = :VICMS, VICMSDESON_W04A = :VDESON, VBCST_W05 = :VBCST, VST_W06 = :VST, "
                  "VPROD_W07 = :VPROD, VDESC_W10 = :VDESC, VIPI_W12 = :VIPI, VPIS_W13 = :VPIS, VCOFINS_W14 = :VCOFINS, "
                  "VOUTRO_W15 = :VOUTRO, VNF_W16 = :VNF, QVOL_X27 = :QVOL, ESP_X28 = :ESP, MARCA_X29 = :MARCA, "
                  "PESOL_X31 = :PESOL, PESOB_X32 = :PESOB WHERE ID_NOTA_FISCAL = :ID"),
              b);
}

// The billing rows of the TX2 (cobr: fat and its dup) of a record still in typing, from the note's
// titles: the invoice numbered as the note, of the titles' sum with no discount, and one instalment per
// title by its number, due date and value. A note without titles has none.
void GravaCobrancaTx2(Connection& c, const QVariant& idNota, const QVariant& nota) {
    Binds b{{QStringLiteral("ID"), idNota}, {QStringLiteral("NOTA"), nota}};
    c.execute(QStringLiteral("DELETE FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 WHERE ID_NOTA_FISCAL = :ID"), b);
    c.execute(QStringLiteral("DELETE FROM VELDA_NFE.V_NFE_FATURA_TX2 WHERE ID_NOTA_FISCAL = :ID"), b);
    const QString titulos = QStringLiteral(
        "FROM VELDA_FIN.TITULO_RECEBER T WHERE (T.SEQUENCIAL_NOTA_SAIDA = :NOTA OR EXISTS (SELECT 1 FROM "
        "VELDA_FIN.RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER "
        "AND R.SEQUENCIAL_NOTA_SAIDA = :NOTA)) AND NVL(T.VALOR, 0) > 0");
    c.execute(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_DUPLICATA_TX2 (ID_NOTA_FISCAL, NUMERO_TITULO, DATA_VENCIMENTO, "
                             "VALOR) SELECT :ID, T.PARCELA, T.DATA_VENCIMENTO, ROUND(T.VALOR, 2) ") +
                  titulos,
              b);
    c.execute(QStringLiteral("INSERT INTO VELDA_NFE.V_NFE_FATURA_TX2 (ID_NOTA_FISCAL, NFAT_Y03, VORIG_Y04, VDESC_Y05, "
                             "VLIQ_Y06) SELECT :ID, TO_CHAR(NS.NOTA_SAIDA), TO_CHAR(D.TOTAL, 'FM9999999990.00'), '0.00', "
                             "TO_CHAR(D.TOTAL, 'FM9999999990.00') FROM VELDA_MAT.NOTA_SAIDA NS JOIN (SELECT SUM(VALOR) "
                             "TOTAL, COUNT(*) N FROM VELDA_NFE.V_NFE_DUPLICATA_TX2 WHERE ID_NOTA_FISCAL = :ID) D ON D.N > 0 "
                             "WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA"),
              b);
}

}  // namespace

void AtualizaCobrancaNotaFiscalSaida(Connection& c, const QVariant& sequencialNotaSaida) {
    Binds b{{QStringLiteral("NOTA"), sequencialNotaSaida}};
    auto n = c.prepare(QStringLiteral(
        "SELECT NF.ID_NOTA_FISCAL FROM VELDA_MAT.NOTA_SAIDA NS JOIN VELDA_NFE.NOTA_FISCAL NF "
        "ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA "
        "AND NVL(NF.SITUACAO, 'D') = 'D'"));
    n->bind(QStringLiteral("NOTA"), sequencialNotaSaida);
    n->execute();
    if (n->next()) GravaCobrancaTx2(c, n->value(0), sequencialNotaSaida);
}

QVariant GeraNotaFiscalSaida(Connection& c, const QVariant& sequencialNotaSaida) {
    takeWriteLock(c);  // a new record's key is read and written under the one write lock (Numbering.h)
    Binds b{{QStringLiteral("NOTA"), sequencialNotaSaida}};
    auto n = c.prepare(QStringLiteral(
        "SELECT NS.ID_NOTA_FISCAL, (SELECT NF.SITUACAO FROM VELDA_NFE.NOTA_FISCAL NF "
        "WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL), (SELECT COUNT(*) FROM VELDA_NFE.NOTA_FISCAL NF "
        "WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL) FROM VELDA_MAT.NOTA_SAIDA NS WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA"));
    n->bind(QStringLiteral("NOTA"), sequencialNotaSaida);
    n->execute();
    if (!n->next())
        RaiseApplicationError(-20001, QStringLiteral("Nota de saída %1 não encontrada.").arg(sequencialNotaSaida.toString()));
    QVariant idNota = n->value(0);
    const bool existe = n->value(2).toLongLong() > 0;
    const QString situacao = n->value(1).toString();
    // A record already sent, authorised, cancelled or denied is the authority's business now.
    if (existe && !situacao.isEmpty() && situacao != QLatin1String("D")) return idNota;
    if (!existe)
        idNota = c.selectValue(QStringLiteral("SELECT NVL(MAX(ID_NOTA_FISCAL), 0) + 1 FROM VELDA_NFE.NOTA_FISCAL"));
    b.set(QStringLiteral("ID"), idNota);
    c.execute(QStringLiteral("DELETE FROM VELDA_NFE.V_NFE_ITEM_TX2 WHERE ID_NOTA_FISCAL = :ID"), b);
    c.execute(QStringLiteral("DELETE FROM VELDA_NFE.V_NFE_TX2 WHERE ID_NOTA_FISCAL = :ID"), b);
    if (!existe)
        c.execute(QStringLiteral("INSERT INTO VELDA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, SITUACAO, FORMA_EMISSAO, "
                                 "DATA_CRIACAO, USUARIO_CRIACAO, EMITENTE) VALUES (:ID, 'D', 1, SYSDATE, USER, 0)"),
                  b);
    c.execute(QStringLiteral("UPDATE VELDA_MAT.NOTA_SAIDA SET ID_NOTA_FISCAL = :ID WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"), b);
    // What the record takes from its note: the recipient is the entity of the note's customer (its tax
    // id and name too, which the letter, event and list screens show), the departure the note's own (its
    // emission when it has none), the category and model of the note, the key that of the company, the
    // note's month and its number.
    c.execute(QStringLiteral(
                  "UPDATE VELDA_NFE.NOTA_FISCAL SET (SITUACAO, FORMA_EMISSAO, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, "
                  "DATA_SAIDA_ENTRADA, ID_ENTIDADE_DEST, CODIGO_EMPRESA, ESPECIE, ORIGEM, TIPO_DOCUMENTO, SEQUENCIAL_NOTA, "
                  "VALOR_TOTAL, FINALIDADE_EMISSAO, SEQUENCIAL_TRANSPORTADORA, PESO_BRUTO, PESO_LIQUIDO, QUANTIDADE_VOLUMES, "
                  "UF, CHAVE_ACESSO, CNPJ_CPF_DEST, NOME_DEST, CATEGORIA, ID_MODELO_DOCUMENTO_EFD) = (\n"
                  "  SELECT 'D', 1, NS.NOTA_SAIDA, NVL(NS.SERIE, '1'), NS.DATA_EMISSAO, NVL(NS.DATA_SAIDA, NS.DATA_EMISSAO), "
                  "  CL.ID_ENTIDADE, NS.CODIGO_EMPRESA, 'NFe', NS.ORIGEM, 1, NS.SEQUENCIAL_NOTA_SAIDA, NS.VALOR_TOTAL, "
                  "  NVL(NS.FINALIDADE_EMISSAO, 1), NS.SEQUENCIAL_TRANSPORTADORA, NS.PESO_BRUTO, NS.PESO_LIQUIDO, "
                  "  NS.QUANTIDADE_VOLUMES, ES.CODIGO_IBGE, VELDA_MAT.CHAVE_ACESSO_NFE(NS.SEQUENCIAL_NOTA_SAIDA, 'S'), "
                  "  REPLACE(REPLACE(REPLACE(NVL(D.CPF_CNPJ, CL.CGC), '.', ''), '/', ''), '-', ''), NVL(D.RAZAO_SOCIAL, NVL(D.NOME, CL.RAZAO_SOCIAL)), "
                  "  NS.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT MIN(M.ID_MODELO_DOCUMENTO_EFD) FROM "
                  "  VELDA_FIS.MODELO_DOCUMENTO_EFD M WHERE M.CODIGO = NVL(NS.CODIGO_MODELO_DOCUMENTO, '55'))\n"
                  "  FROM VELDA_MAT.NOTA_SAIDA NS\n"
                  "  LEFT JOIN VELDA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NS.CODIGO_CLIENTE\n"
                  "  LEFT JOIN VELDA_VEN.ENTIDADE D ON D.ID_ENTIDADE = CL.ID_ENTIDADE\n"
                  "  LEFT JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NS.CODIGO_EMPRESA\n"
                  "  LEFT JOIN VELDA_MAT.ESTADO ES ON ES.UF = E.UF\n"
                  "  WHERE NS.SEQUENCIAL_NOTA_SAIDA = :NOTA)\n"
                  "WHERE ID_NOTA_FISCAL = :ID"),
              b);
    const TotaisNota totais = GravaItensTx2(c, idNota, sequencialNotaSaida);
    GravaCabecalhoTx2(c, idNota);
    GravaTotaisTx2(c, idNota, sequencialNotaSaida, totais);
    GravaCobrancaTx2(c, idNota, sequencialNotaSaida);
    return idNota;
}

}  // namespace hostdb::routines
