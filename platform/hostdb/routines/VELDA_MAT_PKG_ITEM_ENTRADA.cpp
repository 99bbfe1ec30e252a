// VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA(note): one item of the note per item of its delivered
// purchase orders (VELDA_MAT.ORDEM_COMPRA_ENTREGUE of the note, the orders' VELDA_MAT.ITEM_COMPRA rows):
// material, quantity and unit value. Given an order's year and number, only the items of that order still
// open (approved, not fully received), each with its open quantity. Each call is recorded
// (kGeraItemEntradaChamadas: the note, or note, year and number).
// CALCULA_BASE_DIF_ALIQUOTA / CALCULA_VALOR_DIF_ALIQUOTA: the DIFAL base and value of an incoming item by its
// form of calculation ("U": single base over the goods value; any other: the base rebuilt with the internal
// rate), rounded to cents; a released base is returned as given, and both are 0 without a form.
// CALCULA_DIFAL_CTE(note): 1 for a transport document (model "57", the note's or its category's) whose
// supplier is in another state than the company, else 0.

#include <cmath>

#include "platform/hostdb/Connection.h"
#include "platform/hostdb/Decimal.h"
#include "platform/hostdb/routines/PackageState.h"
#include "platform/hostdb/routines/Registrar.h"

namespace hostdb::routines {
namespace {

double R2(double v) { return std::round(v * 100.0) / 100.0; }

const RoutineRegistrar registrar{
    function("VELDA_MAT.PKG_ITEM_ENTRADA.CALCULA_BASE_DIF_ALIQUOTA",
             {in("P_FORMA_CALCULO_DIFAL"), in("P_VALOR_MERCADORIA"), in("P_DIFERENCIAL_ALIQUOTA"),
              in("P_ALIQUOTA_ESTADO_ORIGEM"), in("P_ALIQUOTA_ICMS_INTERNO"), in("P_LIBERA_BASE_DIF_ALIQUOTA"),
              in("P_BASE_DIFERENCIAL_ALIQUOTA")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 const QString forma = a[0].toString().trimmed();
                 const double valor = a[1].toDouble(), origem = a[3].toDouble(), interna = a[4].toDouble();
                 if (forma.isEmpty()) return 0.0;
                 // A base the user released is kept whatever the form.
                 if (a[5].toInt() == 1) return a[6].toDouble();
                 if (forma == QLatin1String("U")) return valor;
                 if (interna >= 100) return 0.0;
                 return R2((valor - valor * origem / 100) / (1 - interna / 100));
             }),
    function("VELDA_MAT.PKG_ITEM_ENTRADA.CALCULA_VALOR_DIF_ALIQUOTA",
             {in("P_FORMA_CALCULO_DIFAL"), in("P_VALOR_MERCADORIA"), in("P_BASE_DIFERENCIAL_ALIQUOTA"),
              in("P_DIFERENCIAL_ALIQUOTA"), in("P_ALIQUOTA_ICMS_INTERNO"), in("P_ALIQUOTA_ESTADO_ORIGEM")},
             [](Connection&, RoutineArgs& a) -> QVariant {
                 const double valor = a[1].toDouble(), base = a[2].toDouble();
                 const QString forma = a[0].toString().trimmed();
                 if (forma.isEmpty()) return 0.0;
                 if (forma == QLatin1String("U")) return R2(base * a[3].toDouble() / 100);
                 return R2(base * a[4].toDouble() / 100 - valor * a[5].toDouble() / 100);
             }),
    function("VELDA_MAT.PKG_ITEM_ENTRADA.CALCULA_DIFAL_CTE", {in("P_SEQUENCIAL_NOTA_ENTRADA")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("NOTA"), a[0]}};
                 return c.selectValue(
                     QStringLiteral(
                         "SELECT COUNT(*) FROM VELDA_MAT.NOTA_ENTRADA N\n"
                         "  JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
                         "  JOIN VELDA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR\n"
                         "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA T\n"
                         "    ON T.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
                         "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD\n"
                         "  LEFT JOIN VELDA_FIS.MODELO_DOCUMENTO_EFD MDC ON MDC.ID_MODELO_DOCUMENTO_EFD = T.ID_MODELO_DOCUMENTO_EFD\n"
                         " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND NVL(MD.CODIGO, MDC.CODIGO) = '57'\n"
                         "   AND NVL(F.UF, ' ') <> NVL(E.UF, ' ')"),
                     b).toInt() > 0 ? 1 : 0;
             }),
    // The item's distribution rows rescaled to its balance (goods total, accessory expenses and freight),
    // to cents, the last row taking the remainder; rows summing 0 stay as they are.
    procedure("VELDA_MAT.PKG_ITEM_ENTRADA.ATUALIZAR_DISTRIBUICAO_FINANC",
              {in("P_SEQUENCIAL_ITEM_ENTRADA"), inDefault("P_DESCONTO_ANTIGO", QVariant()),
               inDefault("P_DESPESAS_ANTIGO", QVariant()), inDefault("P_DESCONTO_NOVO", QVariant()),
               inDefault("P_DESPESAS_NOVO", QVariant())},
              [](Connection& c, RoutineArgs& a) {
                  QVariantList chamadas = c.packageState(kAtualizarDistribuicaoFinancChamadas).toList();
                  chamadas << QVariant(QVariantList{a[0], a[1], a[2], a[3], a[4]});
                  c.packageState(kAtualizarDistribuicaoFinancChamadas) = chamadas;
                  Binds item{{QStringLiteral("ITEM"), a[0]}};
                  const double saldo = R2(c.selectValue(QStringLiteral(
                                                            "SELECT NVL(VALOR_TOTAL, 0) + NVL(DESPESAS_ACESSORIAS, 0) + NVL(VALOR_FRETE, 0)\n"
                                                            "  FROM VELDA_MAT.ITEM_ENTRADA WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"),
                                                        item)
                                              .toDouble());
                  auto q = c.prepare(QStringLiteral(
                      "SELECT O.ID_OBJETO_CUSTO_ITEM_ENTRADA, NVL(O.VALOR, 0) FROM VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA O\n"
                      "  JOIN VELDA_MAT.ITEM_ENTRADA I ON I.SEQUENCIAL_NOTA_ENTRADA = O.SEQUENCIAL_NOTA_ENTRADA\n"
                      "   AND I.CODIGO_MATERIAL = O.CODIGO_MATERIAL\n"
                      "   AND NVL(I.CODIGO_ALMOXARIFADO, 0) = NVL(O.CODIGO_ALMOXARIFADO, 0)\n"
                      " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM ORDER BY O.ID_OBJETO_CUSTO_ITEM_ENTRADA"));
                  q->bind(QStringLiteral("ITEM"), a[0]);
                  q->execute();
                  std::vector<std::pair<QVariant, double>> linhas;
                  double soma = 0;
                  while (q->next()) {
                      linhas.emplace_back(q->value(0), q->value(1).toDouble());
                      soma += q->value(1).toDouble();
                  }
                  if (linhas.empty() || R2(soma) == 0) return;
                  double distribuido = 0;
                  for (size_t i = 0; i < linhas.size(); ++i) {
                      const double valor = i + 1 == linhas.size() ? R2(saldo - distribuido)
                                                                  : R2(linhas[i].second * saldo / soma);
                      distribuido += valor;
                      Binds b{{QStringLiteral("VALOR"), valor}, {QStringLiteral("LINHA"), linhas[i].first}};
                      c.execute(QStringLiteral("UPDATE VELDA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET VALOR = :VALOR\n"
                                               " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA = :LINHA"),
                                b);
                  }
              }),
    // The material's item total on the note less its share of the note's discount, to cents.
    function("VELDA_MAT.CALCULA_VALOR_UNITARIO",
             {in("P_SEQUENCIAL_NOTA_ENTRADA"), in("P_CODIGO_MATERIAL"), in("P_DESCONTOS"), in("P_TOTAL_PRODUTOS")},
             [](Connection& c, RoutineArgs& a) -> QVariant {
                 Binds b{{QStringLiteral("NOTA"), a[0]}, {QStringLiteral("MAT"), a[1]}};
                 const double total =
                     c.selectValue(QStringLiteral("SELECT NVL(SUM(VALOR_TOTAL), 0) FROM VELDA_MAT.ITEM_ENTRADA "
                                                  "WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA AND CODIGO_MATERIAL = :MAT"),
                                   b)
                         .toDouble();
                 const double produtos = a[3].toDouble();
                 const double parte = produtos != 0 ? a[2].toDouble() * total / produtos : 0.0;
                 return R2(total - parte);
             }),
    procedure("VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA",
              {in("P_SEQUENCIAL_NOTA_ENTRADA"), inDefault("P_ANO_ORDEM_COMPRA", QVariant()),
               inDefault("P_NUMERO_ORDEM_COMPRA", QVariant())},
              [](Connection& c, RoutineArgs& a) {
                  const bool umaOrdem = a[1].isValid() && !a[1].isNull() && a[2].isValid() && !a[2].isNull();
                  QVariantList chamadas = c.packageState(kGeraItemEntradaChamadas).toList();
                  chamadas << (umaOrdem ? QVariant(QVariantList{a[0], a[1], a[2]}) : a[0]);
                  c.packageState(kGeraItemEntradaChamadas) = chamadas;
                  if (umaOrdem) {
                      // The open quantity of each approved item of that order.
                      Binds b{{QStringLiteral("NOTA"), a[0]}, {QStringLiteral("ANO"), a[1]}, {QStringLiteral("ORDEM"), a[2]}};
                      c.execute(QStringLiteral(
                                    "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                    "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL)\n"
                                    "SELECT (SELECT NVL(MAX(SEQUENCIAL_ITEM_ENTRADA), 0) FROM VELDA_MAT.ITEM_ENTRADA) + "
                                    "ROW_NUMBER() OVER (ORDER BY I.ID_ITEM_COMPRA), :NOTA, I.CODIGO_MATERIAL,\n"
                                    "       I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0), I.VALOR_UNITARIO,\n"
                                    "       ROUND((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * I.VALOR_UNITARIO, 2)\n"
                                    "  FROM VELDA_MAT.ITEM_COMPRA I\n"
                                    " WHERE I.ANO_ORDEM_COMPRA = :ANO AND I.NUMERO_ORDEM_COMPRA = :ORDEM AND I.APROVADO = 1\n"
                                    "   AND NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE"),
                                b);
                      return;
                  }
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  c.execute(QStringLiteral(
                                "INSERT INTO VELDA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                                "CODIGO_MATERIAL, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL)\n"
                                "SELECT (SELECT NVL(MAX(SEQUENCIAL_ITEM_ENTRADA), 0) FROM VELDA_MAT.ITEM_ENTRADA) + "
                                "ROW_NUMBER() OVER (ORDER BY I.ID_ITEM_COMPRA), :NOTA, I.CODIGO_MATERIAL, I.QUANTIDADE, "
                                "I.VALOR_UNITARIO, I.QUANTIDADE * I.VALOR_UNITARIO\n"
                                "  FROM VELDA_MAT.ORDEM_COMPRA_ENTREGUE E\n"
                                "  JOIN VELDA_MAT.ITEM_COMPRA I ON I.NUMERO_ORDEM_COMPRA = E.SEQUENCIAL_ORDEM_COMPRA\n"
                                " WHERE E.SEQUENCIAL_NOTA_ENTRADA = :NOTA"),
                            b);
              }),
};

// CALCULAR_IMPOSTOS_PREVIDENCIA: the social-security withholdings of an item. The principal is the base
// times its rate, to cents; the additional is the sum of the three special-retirement bases times their
// rates, each to cents. Empty values count 0; rounding as the database's ROUND, ties away from zero.
double NumeroPrevidencia(const QVariant& v) {
    return v.isValid() && !v.isNull() ? v.toDouble() : 0.0;
}
double RetencaoPrevidencia(const QVariant& base, const QVariant& aliquota) {
    using namespace hostdb::decimal;
    return round(div(mul(NumeroPrevidencia(base), NumeroPrevidencia(aliquota)), 100), 2, Rounding::HalfAwayFromZero);
}
RoutineParam inOutPrevidencia(const char* name) {
    return RoutineParam{QString::fromLatin1(name), ParamMode::InOut, false, {}};
}

const RoutineRegistrar registrarPrevidencia{
    procedure("VELDA_MAT.PKG_ITEM_ENTRADA.CALCULAR_IMPOSTOS_PREVIDENCIA",
              {in("P_PREV_BASE_CALCULO"), in("P_PREV_ALIQUOTA"), inOutPrevidencia("P_VALOR_PRINCIPAL"),
               in("P_PREV_BASE_15_ANOS"), in("P_PREV_ALIQUOTA_15_ANOS"), in("P_PREV_BASE_20_ANOS"),
               in("P_PREV_ALIQUOTA_20_ANOS"), in("P_PREV_BASE_25_ANOS"), in("P_PREV_ALIQUOTA_25_ANOS"),
               inOutPrevidencia("P_VALOR_ADICIONAL")},
              [](Connection&, RoutineArgs& a) {
                  using namespace hostdb::decimal;
                  a[2] = RetencaoPrevidencia(a[0], a[1]);
                  a[9] = add(add(RetencaoPrevidencia(a[3], a[4]), RetencaoPrevidencia(a[5], a[6])),
                             RetencaoPrevidencia(a[7], a[8]));
              }),
};

}  // namespace
}  // namespace hostdb::routines

// The fixed assets of an incoming item. Each unit of the item's stock quantity has a row in
// VELDA_MAT.ITEM_ENTRADA_BEM, and each unit row its asset in VELDA_FIS.BEM (ID_BEM of the unit row; the
// asset's SEQUENCIAL_ITEM_ENTRADA the item). Assets get codes from the item's initial code upward, a code
// another asset of the company holds moving to the next free one.
//   GERA_ITEM_ENTRADA_BEM(item, quantity): the unit rows brought to the quantity (the last ones, with their
//     assets, go when it fell).
//   EXCLUIR_BEM(item): the item's assets go and its unit rows lose their ID_BEM.
//   INCLUIR_BEM(note, quantity, item, ...): the unit rows brought to the quantity and an asset for each one
//     without, under the given code, with the given data.
// VELDA_MAT.ITEM_ENTRADA's row trigger does what the last one does with the item row's own data, after every
// store of an item of an asset-creating category ("A", "T") that carries asset data; what exists stays.
namespace hostdb::routines {
namespace {

bool Vazio(const QVariant& v) {
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

void AjustaUnidades(Connection& c, const QVariant& item, const QVariant& quantidade) {
    const qlonglong unidades = Vazio(quantidade) ? 0 : qlonglong(std::floor(quantidade.toDouble() + 1e-9));
    Binds b{{QStringLiteral("ITEM"), item}};
    qlonglong existentes =
        c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"), b)
            .toLongLong();
    for (; existentes < unidades; ++existentes) {
        Binds n{{QStringLiteral("ITEM"), item}};
        c.execute(QStringLiteral("INSERT INTO VELDA_MAT.ITEM_ENTRADA_BEM (ID_ITEM_ENTRADA_BEM, SEQUENCIAL_ITEM_ENTRADA)\n"
                                 "VALUES (VELDA_MAT.SQ_ITEM_ENTRADA_BEM.NEXTVAL, :ITEM)"),
                  n);
    }
    for (; existentes > unidades; --existentes) {
        Binds u{{QStringLiteral("ITEM"), item}};
        const QVariant ultima = c.selectValue(
            QStringLiteral("SELECT MAX(ID_ITEM_ENTRADA_BEM) FROM VELDA_MAT.ITEM_ENTRADA_BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"), u);
        Binds d{{QStringLiteral("UNIDADE"), ultima}};
        c.execute(QStringLiteral("DELETE FROM VELDA_FIS.BEM WHERE ID_BEM = (SELECT ID_BEM FROM VELDA_MAT.ITEM_ENTRADA_BEM "
                                 "WHERE ID_ITEM_ENTRADA_BEM = :UNIDADE)"),
                  d);
        Binds e{{QStringLiteral("UNIDADE"), ultima}};
        c.execute(QStringLiteral("DELETE FROM VELDA_MAT.ITEM_ENTRADA_BEM WHERE ID_ITEM_ENTRADA_BEM = :UNIDADE"), e);
    }
}

// The asset columns written from an item, in this order.
const char* const kColunasBem[] = {"DESCRICAO",       "COMPLEMENTO",      "ID_CATEGORIA",   "ID_MARCA_BEM",
                                   "ID_MODELO_BEM",   "VALOR_AQUISICAO",  "VALOR_BASE_DEPRECIACAO",
                                   "VIDA_UTIL",       "TAXA_DEPRECIACAO", "VALOR_DEPRECIACAO_ACUMULADA",
                                   "CODIGO_OBJETO_CUSTO", "ID_LOCAL",     "RESPONSAVEL",    "OBSERVACAO_LOCAL",
                                   "VALOR_BASE_CIAP", "CREDITA_PIS",      "ALIQUOTA_PIS",   "CREDITA_COFINS",
                                   "ALIQUOTA_COFINS", "NUMERO_PARCELA_CIAP", "VALOR_ORIGINAL_CIAP"};
constexpr size_t kNumeroColunasBem = sizeof(kColunasBem) / sizeof(kColunasBem[0]);

// The next code from `codigo` upward that no asset of the company holds.
qlonglong CodigoLivre(Connection& c, qlonglong codigo, const QVariant& empresa) {
    for (;; ++codigo) {
        Binds b{{QStringLiteral("CODIGO"), QString::number(codigo)}, {QStringLiteral("EMPRESA"), empresa}};
        if (c.selectValue(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.BEM WHERE CODIGO_BEM = :CODIGO "
                                         "AND NVL(CODIGO_EMPRESA, -1) = NVL(:EMPRESA, -1)"),
                          b)
                .toInt() == 0)
            return codigo;
    }
}

// An asset for each unit row of the item without one, codes from `codigo` upward.
void CriaBens(Connection& c, const QVariant& item, const QVariant& empresa, qlonglong codigo,
              const std::vector<QVariant>& valores) {
    takeWriteLock(c);  // free codes looked for and taken under the one lock
    std::vector<QVariant> unidades;
    {
        auto st = c.prepare(QStringLiteral("SELECT ID_ITEM_ENTRADA_BEM FROM VELDA_MAT.ITEM_ENTRADA_BEM\n"
                                           " WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM AND ID_BEM IS NULL\n"
                                           " ORDER BY ID_ITEM_ENTRADA_BEM"));
        st->bind(QStringLiteral("ITEM"), item);
        st->execute();
        while (st->next()) unidades.push_back(st->value(0));
    }
    QStringList colunas, parametros;
    for (size_t i = 0; i < kNumeroColunasBem; ++i) {
        colunas << QLatin1String(kColunasBem[i]);
        parametros << QStringLiteral(":P%1").arg(i);
    }
    const QString insere = QStringLiteral("INSERT INTO VELDA_FIS.BEM (ID_BEM, CODIGO_BEM, CODIGO_EMPRESA, "
                                          "SEQUENCIAL_ITEM_ENTRADA, %1)\nVALUES (:ID, :CODIGO, :EMPRESA, :ITEM, %2)")
                               .arg(colunas.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", ")));
    for (const QVariant& unidade : unidades) {
        codigo = CodigoLivre(c, codigo, empresa);
        const QVariant id = c.selectValue(QStringLiteral("SELECT VELDA_FIS.SQ_BEM.NEXTVAL FROM DUAL"));
        Binds b{{QStringLiteral("ID"), id},
                {QStringLiteral("CODIGO"), QString::number(codigo)},
                {QStringLiteral("EMPRESA"), empresa},
                {QStringLiteral("ITEM"), item}};
        for (size_t i = 0; i < kNumeroColunasBem; ++i)
            b.set(QStringLiteral("P%1").arg(i), i < valores.size() ? valores[i] : QVariant());
        c.execute(insere, b);
        Binds u{{QStringLiteral("ID"), id}, {QStringLiteral("UNIDADE"), unidade}};
        c.execute(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = :ID WHERE ID_ITEM_ENTRADA_BEM = :UNIDADE"), u);
        ++codigo;
    }
}

// The code after the highest numeric code of every company (1 without any).
qlonglong ProximoCodigo(Connection& c) {
    takeWriteLock(c);  // the codes read and the assets written under the one lock
    qlonglong maior = 0;
    auto st = c.prepare(QStringLiteral("SELECT CODIGO_BEM FROM VELDA_FIS.BEM"));
    st->execute();
    while (st->next()) {
        bool ok = false;
        const qlonglong v = st->value(0).toString().trimmed().toLongLong(&ok);
        if (ok && v > maior) maior = v;
    }
    return maior + 1;
}

// The row trigger of VELDA_MAT.ITEM_ENTRADA.
QVariant BensDoItem(Connection& c, RoutineArgs& a) {
    auto st = c.prepare(QStringLiteral(
        "SELECT I.QUANTIDADE_UND, I.CODIGO_BEM_INICIAL, N.CODIGO_EMPRESA, NVL(C.CONTROLE_PATRIMONIAL, 0),\n"
        "       SUBSTR(C.OPERACAO_CONTROLE_PATRIMONIAL, 1, 1), NVL(I.GERAR_CIAP_BEM, 0),\n"
        "       I.DESCRICAO_BEM, I.ID_CATEGORIA_BEM, I.CODIGO_MARCA_BEM, I.CODIGO_MODELO_BEM,\n"
        "       I.DESCRICAO_BEM, I.COMPLEMENTO_BEM, I.ID_CATEGORIA_BEM, I.ID_MARCA_BEM, I.ID_MODELO_BEM,\n"
        "       I.VALOR_UNITARIO_ITEM, I.VALOR_BASE_DEPRECIACAO_BEM, I.VIDA_UTIL_BEM, I.TAXA_DEPRECIACAO_BEM,\n"
        "       I.VALOR_DEPRECIACAO_ACUMULADA, I.CODIGO_OBJETO_CUSTO_BEM, I.ID_LOCAL_BEM, I.RESPONSAVEL_BEM,\n"
        "       I.OBSERVACAO_LOCAL_BEM, I.VALOR_BASE_CIAP_BEM, I.CREDITA_PIS, I.ALIQUOTA_PIS, I.CREDITA_COFINS,\n"
        "       I.ALIQUOTA_COFINS, I.NUMERO_PARCELA_CIAP_BEM, I.VALOR_ORIGINAL_CIAP_BEM\n"
        "  FROM VELDA_MAT.ITEM_ENTRADA I\n"
        "  JOIN VELDA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        "  LEFT JOIN VELDA_MAT.CATEGORIA_NOTA_ENTRADA C ON C.SEQUENCIAL_CATEGORIA_NOTA_ENT = N.SEQUENCIAL_CATEGORIA_NOTA_ENT\n"
        " WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM"));
    st->bind(QStringLiteral("ITEM"), a[0]);
    st->execute();
    if (!st->next()) return 0;
    const QString operacao = st->value(4).toString();
    if (st->value(3).toInt() != 1 || (operacao != QLatin1String("A") && operacao != QLatin1String("T"))) return 0;
    const bool dados = st->value(5).toInt() == 1 || !Vazio(st->value(6)) || !Vazio(st->value(7)) ||
                       !Vazio(st->value(8)) || !Vazio(st->value(9));
    if (!dados) return 0;
    const QVariant quantidade = st->value(0), inicial = st->value(1), empresa = st->value(2);
    std::vector<QVariant> valores;
    for (size_t i = 0; i < kNumeroColunasBem; ++i) {
        QVariant v = st->value(int(10 + i));
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) v = QVariant();
        valores.push_back(v);
    }
    AjustaUnidades(c, a[0], quantidade);
    CriaBens(c, a[0], empresa, Vazio(inicial) ? ProximoCodigo(c) : qlonglong(inicial.toDouble()), valores);
    return 0;
}

const RoutineRegistrar registrarBens{
    procedure("VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM", {in("SEQUENCIAL_ITEM_ENTRADA"), in("QUANTIDADE_NEW")},
              [](Connection& c, RoutineArgs& a) { AjustaUnidades(c, a[0], a[1]); }),
    procedure("VELDA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM", {in("SEQUENCIAL_ITEM_ENTRADA")},
              [](Connection& c, RoutineArgs& a) {
                  Binds b{{QStringLiteral("ITEM"), a[0]}};
                  c.execute(QStringLiteral("DELETE FROM VELDA_FIS.BEM WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"), b);
                  Binds u{{QStringLiteral("ITEM"), a[0]}};
                  c.execute(QStringLiteral("UPDATE VELDA_MAT.ITEM_ENTRADA_BEM SET ID_BEM = NULL WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM"), u);
              }),
    procedure("VELDA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM",
              {in("SEQUENCIAL_NOTA_ENTRADA"), in("QUANTIDADE"), in("SEQUENCIAL_ITEM_ENTRADA"), in("DESCRICAO_BEM"),
               in("COMPLEMENTO_BEM"), in("ID_CATEGORIA_BEM"), in("ID_MARCA_BEM"), in("ID_MODELO_BEM"),
               in("VALOR_TOTAL"), in("VALOR_BASE_DEPRECIACAO_BEM"), in("VIDA_UTIL_BEM"), in("TAXA_DEPRECIACAO_BEM"),
               in("VALOR_DEPRECIACAO_ACUMULADA"), in("CODIGO_OBJETO_CUSTO_BEM"), in("ID_LOCAL_BEM"),
               in("RESPONSAVEL_BEM"), in("ID_BEM"), in("OBSERVACAO_LOCAL_BEM"), in("CODIGO_BEM_INICIAL"),
               in("VALOR_BASE_CIAP"), in("CREDITA_PIS"), in("ALIQUOTA_PIS"), in("CREDITA_COFINS"),
               in("ALIQUOTA_COFINS"), in("ID_AGREGADO"), in("NUMERO_PARCELA_CIAP_BEM"), in("VALOR_ORIGINAL_CIAP_BEM")},
              [](Connection& c, RoutineArgs& a) {
                  auto v = [&a](int i) {
                      const QVariant x = a[size_t(i)];
                      return x.typeId() == QMetaType::QString && x.toString().isEmpty() ? QVariant() : x;
                  };
                  // In the asset columns' order.
                  const std::vector<QVariant> valores{v(3),  v(4),  v(5),  v(6),  v(7),  v(8),  v(9),
                                                      v(10), v(11), v(12), v(13), v(14), v(15), v(17),
                                                      v(19), v(20), v(21), v(22), v(23), v(25), v(26)};
                  Binds b{{QStringLiteral("NOTA"), a[0]}};
                  const QVariant empresa = c.selectValue(
                      QStringLiteral("SELECT CODIGO_EMPRESA FROM VELDA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA"), b);
                  AjustaUnidades(c, a[2], a[1]);
                  CriaBens(c, a[2], empresa, Vazio(a[18]) ? ProximoCodigo(c) : qlonglong(a[18].toDouble()), valores);
              }),
    function("VELDA_MAT.TRG_ITEM_ENTRADA_BEM", {in("SEQUENCIAL_ITEM_ENTRADA")}, BensDoItem),
};

const struct RegistraGatilho {
    RegistraGatilho() {
        RowHookRegistry::instance().add(QStringLiteral("VELDA_MAT.ITEM_ENTRADA"), QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"),
                                        QStringLiteral("VELDA_MAT.TRG_ITEM_ENTRADA_BEM"));
    }
} registraGatilho;

}  // namespace
}  // namespace hostdb::routines
