// "Tabela Frete" on the freight tab: the freight price table that applies to the loading list through
// the carrier's freight calculation (or its transhipment calculation), the vehicle's fleet type and the
// delivery sector, with the table's value, the kilometre and weight bonuses and the total.

#include "platform/data/DataSource.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "sales/invoicing/U_Faturamento.h"
#include "sales/invoicing/U_Faturamento_Campos.h"
#include "sales/invoicing/U_Faturamento_Detalhe_Romaneio.h"

using faturamento::Numero;
using faturamento::Texto;

namespace {

// The sectors the list serves: the list's own, else each client's, of its orders and of the orders of
// the lists it is master of.
const char* const kSetoresAtendidos =
    "(SELECT NVL(R2.ID_SETOR_ENTREGA, C2.ID_SETOR_ENTREGA) FROM VELDA_VEN.PEDIDO P2 "
    "JOIN VELDA_VEN.ROMANEIO R2 ON R2.SEQUENCIAL_ROMANEIO = P2.SEQUENCIAL_ROMANEIO "
    "LEFT JOIN VELDA_FIN.CLIENTE C2 ON C2.CODIGO_CLIENTE = P2.CODIGO_CLIENTE "
    "WHERE R2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO OR R2.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)";

// One branch: the calculation it goes through, the table kind, the list's transhipment condition and
// the sector condition.
QString Ramo(const char* calculo, int tipoCalculo, const char* transbordo, const QString& setor) {
    // The outer join to the carrier's row does not keep lists without one: the inner join to
    // CALCULO_FRETE needs the column named by calculo, so a list whose carrier has no such
    // calculation yields no row. The same holds for a list whose vehicle is not found in
    // EQUIPAMENTO. A null TIPO_CALCULO_FRETE counts as kind 0.
    const QString comum = QStringLiteral(
        "FROM VELDA_VEN.ROMANEIO R "
        "LEFT JOIN VELDA_VEN.TRANSPORTADORA_FRETE_VENDA TF ON TF.CODIGO_EMPRESA = R.CODIGO_EMPRESA "
        " AND TF.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
        "JOIN VELDA_VEN.CALCULO_FRETE CF ON CF.ID_CALCULO_FRETE = TF.%1 "
        "JOIN VELDA_FRO.TIPO_DESPESA TD ON TD.CODIGO_TIPO_DESPESA = CF.CODIGO_TIPO_DESPESA "
        "JOIN VELDA_VEN.PRECO_FRETE_DESTINO PD ON PD.ID_PRECO_FRETE_DESTINO = CF.ID_PRECO_FRETE_DESTINO "
        " AND NVL(PD.TIPO_CALCULO_FRETE, 0) = %2 "
        "JOIN VELDA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
        "JOIN VELDA_FRO.TIPO_FROTA FR ON FR.CODIGO_TIPO = EQ.CODIGO_TIPO ")
                               .arg(QLatin1String(calculo))
                               .arg(tipoCalculo);
    // Both conditions rely on the alias R from the common part, and the sector condition may also
    // name PI, which only the kind 0 branch joins. The two-argument form of arg fills both places
    // in one pass, so text inserted for one is not searched for the other.
    const QString onde = QStringLiteral("WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND %1 AND %2")
                             .arg(QLatin1String(transbordo), setor);
    // Kind 0 reads priced items per sector and fleet type. The outer join to the kilometre bands
    // keeps a price without bands, with null factor and bonus columns, and repeats a price once
    // for each band it has. The three tariff columns are filled with 0 only to match the other
    // kind of branch.
    if (tipoCalculo == 0)
        return QStringLiteral(
                   "SELECT PD.ID_PRECO_FRETE_DESTINO ID_TABELA, PD.DESCRICAO DESCRICAO_TAB, FR.DESCRICAO DESCRICAO_FROTA, "
                   "PI.TIPO_VALOR, EQ.CAPACIDADE_CARGA, FR.CAPACIDADE_KG, PF.ID_PRECO_FRETE_DESTINO_FROTA, PF.VALOR, "
                   "FK.FATOR, FK.TIPO, FK.VALOR_BONUS_KM, FK.VALOR_BONUS_KM_PESO, FK.FAIXA_KM_INICIAL, PF.PESO_MAXIMO, "
                   "0 VALOR_TARIFA, 0 DISTANCIA_KM_VIAGEM, 0 VALOR_KM ") +
               comum +
               QStringLiteral(
                   "JOIN VELDA_VEN.PRECO_FRETE_DESTINO_ITEM PI ON PI.ID_PRECO_FRETE_DESTINO = PD.ID_PRECO_FRETE_DESTINO "
                   "JOIN VELDA_VEN.PRECO_FRETE_DESTINO_FROTA PF ON PF.ID_PRECO_FRETE_DESTINO_ITEM = "
                   "PI.ID_PRECO_FRETE_DESTINO_ITEM AND PF.CODIGO_TIPO = EQ.CODIGO_TIPO "
                   "LEFT JOIN VELDA_VEN.PRECO_FRETE_FAIXA_KM FK ON FK.ID_PRECO_FRETE_DESTINO_FROTA = "
                   "PF.ID_PRECO_FRETE_DESTINO_FROTA ") +
               onde;
    // Kind 1 takes its price from the tariff band that contains the distance, and with a null
    // distance BETWEEN matches nothing. The 17 columns must stay in the same order as in the kind
    // 0 select, because UNION ALL pairs them by position. FAIXA_KM_INICIAL receives the band's
    // upper end, which is never below the distance, and PESO_MAXIMO is null, so both bonuses come
    // out as 0 and the total equals the tariff.
    return QStringLiteral(
               "SELECT PD.ID_PRECO_FRETE_DESTINO ID_TABELA, PD.DESCRICAO DESCRICAO_TAB, FR.DESCRICAO DESCRICAO_FROTA, "
               "'V' TIPO_VALOR, EQ.CAPACIDADE_CARGA, FR.CAPACIDADE_KG, NULL ID_PRECO_FRETE_DESTINO_FROTA, "
               "FB.VALOR_TARIFA VALOR, NULL FATOR, NULL TIPO, NULL VALOR_BONUS_KM, NULL VALOR_BONUS_KM_PESO, "
               "FB.DISTANCIA_KM_VIAGEM FAIXA_KM_INICIAL, NULL PESO_MAXIMO, FB.VALOR_TARIFA, FB.DISTANCIA_KM_VIAGEM, "
               "FB.VALOR_KM ") +
           comum +
           QStringLiteral("JOIN VELDA_VEN.V_FRETE_DESTINO_FAIXA_KM FB ON FB.ID_PRECO_FRETE_DESTINO = PD.ID_PRECO_FRETE_DESTINO "
                          " AND FB.CODIGO_TIPO = EQ.CODIGO_TIPO "
                          " AND :DISTANCIA_KM BETWEEN FB.DISTANCIA_INICIAL AND FB.DISTANCIA_KM_VIAGEM ") +
           onde;
}

// Assembles the statement from the inside out: the branches joined by UNION ALL, then the price
// and bonuses of each row, then the total. The text is the same for every list; only the
// parameters SEQUENCIAL_ROMANEIO and DISTANCIA_KM vary.
QString TabelaPrecoSQL() {
    const QString atendido = QString::fromLatin1(kSetoresAtendidos);
    // The three conditions exclude one another, and a null flag counts as 0. With TRANSBORDO_CARGA
    // 0 and POSSUI_ROMANEIO_TRANSBORDO 1 only comTransbordo holds; with TRANSBORDO_CARGA 1 only
    // transbordo does, whatever the other flag says.
    const char* simples = "NVL(R.TRANSBORDO_CARGA, 0) = 0 AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 0";
    const char* comTransbordo = "NVL(R.TRANSBORDO_CARGA, 0) = 0 AND NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) = 1";
    const char* transbordo = "NVL(R.TRANSBORDO_CARGA, 0) = 1";
    // Each condition appears once per table kind, so at most two of the six branches can return
    // rows for a list. Kind 0 tests the sector of the price item, while kind 1 has no item and
    // tests the list's own sector, so a list without one gets no tariff row.
    const QStringList ramos = {
        Ramo("ID_CALCULO_FRETE", 0, simples, QStringLiteral("PI.ID_SETOR_ENTREGA IN ") + atendido),
        Ramo("ID_CALCULO_TRANSBORDO", 0, comTransbordo, QStringLiteral("PI.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA")),
        Ramo("ID_CALCULO_TRANSBORDO", 0, transbordo, QStringLiteral("PI.ID_SETOR_ENTREGA IN ") + atendido),
        Ramo("ID_CALCULO_FRETE", 1, simples, QStringLiteral("R.ID_SETOR_ENTREGA IN ") + atendido),
        Ramo("ID_CALCULO_TRANSBORDO", 1, comTransbordo, QStringLiteral("R.ID_SETOR_ENTREGA IS NOT NULL")),
        Ramo("ID_CALCULO_TRANSBORDO", 1, transbordo, QStringLiteral("R.ID_SETOR_ENTREGA IN ") + atendido),
    };
    // The list's net weight chooses a kg band; its items' gross weight decides the weight bonus.
    const QString pesos = QStringLiteral(
        "(SELECT NVL(SUM(I.QUANTIDADE_PESO), 0) PESO_LIQUIDO_ROMANEIO, NVL(SUM(" FATURAMENTO_PESO_BRUTO_ITEM "), 0) "
        "PESO_BRUTO_ROMANEIO FROM VELDA_VEN.PEDIDO P "
        "JOIN VELDA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO "
        "JOIN VELDA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO "
        "LEFT JOIN VELDA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = PR.ID_EMBALAGEM "
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)");
    // The weights subquery is an aggregate without GROUP BY, so it returns exactly one row and the
    // cross join neither drops nor repeats prices; a list without orders weighs 0. For 'K' the
    // price is the highest band value containing the net weight, or null if no band does. With a
    // distance of 350, a band start of 300 and a kilometre bonus of 2, BONUS_KM is 2 * 50 = 100.
    // If the gross weight is 12000 against a maximum of 10000 and the weight bonus is 0.5,
    // BONUS_PESO is 0.5 * 50 = 25.
    const QString linhas = QStringLiteral(
        "SELECT B.ID_TABELA || ' - ' || B.DESCRICAO_TAB DESCRICAO_TABELA, B.DESCRICAO_FROTA, B.TIPO_VALOR, "
        "DECODE(B.TIPO_VALOR, 'F', 'Valor Fechado', 'P', 'Peso', 'C', 'Combinado', 'K', 'Faixa Kg', 'M', 'Faixa Km', "
        "'V', 'Tarifa') DESCRICAO_TIPO_VALOR, B.CAPACIDADE_CARGA, B.CAPACIDADE_KG, "
        "CASE WHEN B.TIPO_VALOR = 'K' THEN (SELECT MAX(KG.VALOR) FROM VELDA_VEN.PRECO_FRETE_FAIXA_KG KG "
        " WHERE KG.ID_PRECO_FRETE_DESTINO_FROTA = B.ID_PRECO_FRETE_DESTINO_FROTA "
        " AND W.PESO_LIQUIDO_ROMANEIO BETWEEN KG.FAIXA_KG_INICIAL AND KG.FAIXA_KG_FINAL) ELSE B.VALOR END VALOR, "
        "B.FATOR, B.TIPO, B.VALOR_BONUS_KM, B.VALOR_BONUS_KM_PESO, B.FAIXA_KM_INICIAL, B.PESO_MAXIMO, "
        "W.PESO_BRUTO_ROMANEIO, B.VALOR_TARIFA, B.DISTANCIA_KM_VIAGEM, B.VALOR_KM, "
        "CASE WHEN B.FAIXA_KM_INICIAL < :DISTANCIA_KM THEN NVL(B.VALOR_BONUS_KM, 0) * (:DISTANCIA_KM - B.FAIXA_KM_INICIAL) "
        "ELSE 0 END BONUS_KM, "
        "CASE WHEN NVL(B.PESO_MAXIMO, 0) > 0 AND NVL(B.PESO_MAXIMO, 0) < W.PESO_BRUTO_ROMANEIO "
        "THEN NVL(B.VALOR_BONUS_KM_PESO, 0) * (:DISTANCIA_KM - NVL(B.FAIXA_KM_INICIAL, 0)) ELSE 0 END BONUS_PESO, "
        "'(Acima Peso Combinado ' || TRIM(TO_CHAR(B.PESO_MAXIMO, '999G999G999G990D000')) || ' Kg)' LABEL_PESO_ACIMA "
        "FROM (%1) B CROSS JOIN %2 W");
    // The total needs its own outer select because a select list cannot refer to its own aliases.
    // NVL keeps one missing part from making the whole sum null: 1500 with bonuses of 100 and 25
    // gives 1625, and a null weight bonus leaves 1600.
    return QStringLiteral("SELECT Z.*, NVL(Z.VALOR, 0) + NVL(Z.BONUS_KM, 0) + NVL(Z.BONUS_PESO, 0) VALOR_TOTAL_FRETE "
                          "FROM (%1) Z")
        .arg(linhas.arg(ramos.join(QStringLiteral(" UNION ALL ")), pesos));
}

// The factor text of a table priced by kilometre bands, by what the factor applies to.
void LegendaFator(data::Query& t, ui::Label& legenda) {
    // R ties the factor to the real gross weight and C to the fleet capacity: C with a factor of 2
    // reads "- Fator:2 Capacidade Frota". The caller must have a current row, since the fields are
    // read without a check.
    const QString tipo = Texto(t, QStringLiteral("TIPO"));
    const QString fator = t.FieldByName(QStringLiteral("FATOR"))->AsString();
    if (tipo == QLatin1String("R"))
        legenda.SetCaption(QStringLiteral("- Fator:") + fator + QStringLiteral(" Peso Real(Bruto) qdo acima da capacidade"));
    else if (tipo == QLatin1String("C"))
        legenda.SetCaption(QStringLiteral("- Fator:") + fator + QStringLiteral(" Capacidade Frota"));
}

}  // namespace

// Creates the query and its data source without opening them. This has to run before
// CriaQuadroTabelaFrete, which binds its texts to DS_TabelaPreco as it creates them.
void TF_Faturamento_Detalhe_Romaneio::CriaConsultaTabelaPreco() {
    Q_TabelaPreco = NovaConsulta(QStringLiteral("Q_TabelaPreco"));
    Q_TabelaPreco->SQL().SetText(TabelaPrecoSQL());
    // Parameters are filled at every opening, so closing and reopening is enough to follow a
    // change of list or distance. Each name is set once although the SQL uses it in several
    // places.
    Q_TabelaPreco->BeforeOpen = [this](data::Dataset&) {
        Q_TabelaPreco->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsFloat(NumeroRomaneio());
        // The distance comes from another query, which must be open before this one. If it is
        // closed, lacks the field or holds null, the parameter is cleared: tariff branches then
        // return nothing and the kilometre bonus is 0, but fixed prices still appear.
        data::Field* distancia = Q_Distancia_km->Active() ? Q_Distancia_km->FindField(QStringLiteral("DISTANCIA_KM")) : nullptr;
        if (distancia && !distancia->IsNull())
            Q_TabelaPreco->ParamByName(QStringLiteral("DISTANCIA_KM"))->SetAsFloat(distancia->AsFloat());
        else
            Q_TabelaPreco->ParamByName(QStringLiteral("DISTANCIA_KM"))->Clear();
    };
    Q_TabelaPreco->AfterOpen = [](data::Dataset& d) {
        for (const char* campo : {"CAPACIDADE_CARGA", "CAPACIDADE_KG"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.000"));
        for (const char* campo : {"VALOR", "BONUS_KM", "BONUS_PESO", "VALOR_TOTAL_FRETE", "DISTANCIA_KM_VIAGEM", "VALOR_KM"})
            d.FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
        // Announces a change of the data set once the formats are in place, since they were set
        // after the opening.
        d.DataEvent(data::deDataSetChange);
    };
    DS_TabelaPreco = NovaFonte(Q_TabelaPreco, QStringLiteral("DS_TabelaPreco"));
}

// Lays out all variants of the box at once, some on top of others; ExibeTabelaPreco and
// ExibeTabelaPrecoBotoes then choose what is visible. The panel pFrete must exist already.
void TF_Faturamento_Detalhe_Romaneio::CriaQuadroTabelaFrete() {
    pnlTabelaFrete = new ui::Panel(this, QStringLiteral("pnlTabelaFrete"), pFrete);
    pnlTabelaFrete->SetBounds(0, 128, 720, 119);
    pnlTabelaFrete->SetCaption(QString());
    pnlTabelaFrete->SetBevelOuter(ui::bvNone);
    GroupBoxTabelaFrete = new ui::GroupBox(this, QStringLiteral("GroupBoxTabelaFrete"), pnlTabelaFrete);
    GroupBoxTabelaFrete->SetCaption(QStringLiteral("Tabela Frete"));
    GroupBoxTabelaFrete->SetBounds(8, 4, 700, 96);
    auto rotulo = [this](ui::Control* pai, const QString& nome, const QString& texto, int x, int y, int w = 90) {
        auto* l = new ui::Label(this, nome, pai);
        l->SetCaption(texto);
        l->SetBounds(x, y, w, 15);
        return l;
    };
    // Bind takes the value DS_TabelaPreco has at this moment, so the data source must have been
    // created by then.
    auto texto = [this](ui::Control* pai, const QString& nome, const QString& campo, int x, int y, int w = 110) {
        auto* t = new ui::DBText(this, nome, pai);
        t->SetBounds(x, y, w, 15);
        t->Bind(DS_TabelaPreco, campo);
        return t;
    };
    ui::GroupBox* g = GroupBoxTabelaFrete;
    rotulo(g, QStringLiteral("lblTabela"), QStringLiteral("Tabela"), 8, 18, 50);
    DBTextTabela = texto(g, QStringLiteral("DBTextTabela"), QStringLiteral("DESCRICAO_TABELA"), 60, 18, 260);
    DBTextValorTabela = texto(g, QStringLiteral("DBTextValorTabela"), QStringLiteral("VALOR"), 330, 18, 90);
    DBTextTipoValor = texto(g, QStringLiteral("DBTextTipoValor"), QStringLiteral("DESCRICAO_TIPO_VALOR"), 424, 18, 100);
    // Starts at the same point as DBTextValorTabela and, being 360 wide, also runs across
    // DBTextTipoValor. It is the alternative to the value for tables priced by kilometre bands.
    L_PorKm = rotulo(g, QStringLiteral("L_PorKm"), QString(), 330, 18, 360);
    rotulo(g, QStringLiteral("lblTipoFrota"), QStringLiteral("Tipo Frota"), 8, 40, 60);
    DBTextTipoFrota = texto(g, QStringLiteral("DBTextTipoFrota"), QStringLiteral("DESCRICAO_FROTA"), 70, 40, 200);
    rotulo(g, QStringLiteral("lblCapacidadeKg"), QStringLiteral("Capacidade Kg"), 280, 40, 90);
    DBTextCapacidade = texto(g, QStringLiteral("DBTextCapacidade"), QStringLiteral("CAPACIDADE_CARGA"), 374, 40, 100);
    lblFaixa = rotulo(g, QStringLiteral("lblFaixa"), QStringLiteral("Faixa:"), 8, 62, 40);
    DBTextFaixaKm = texto(g, QStringLiteral("DBTextFaixaKm"), QStringLiteral("DISTANCIA_KM_VIAGEM"), 50, 62, 70);
    lblKm = rotulo(g, QStringLiteral("lblKm"), QStringLiteral("Km"), 124, 62, 24);
    lblRS = rotulo(g, QStringLiteral("lblRS"), QStringLiteral("R$"), 150, 62, 20);
    DBTextValorKm = texto(g, QStringLiteral("DBTextValorKm"), QStringLiteral("VALOR_KM"), 172, 62, 70);
    lblPorKm = rotulo(g, QStringLiteral("lblPorKm"), QStringLiteral("por Km"), 246, 62, 50);
    // Covers the row of band texts at height 62, so those must be hidden whenever this panel
    // shows. Its lower edge is at 60 + 100 = 160, beyond the normal group height of 96, hence the
    // taller box when it is visible.
    pnlBonus = new ui::Panel(this, QStringLiteral("pnlBonus"), g);
    pnlBonus->SetBounds(8, 60, 684, 100);
    pnlBonus->SetCaption(QString());
    pnlBonus->SetBevelOuter(ui::bvNone);
    pnlBonus->SetVisible(false);
    rotulo(pnlBonus, QStringLiteral("lblValorFechado"), QStringLiteral("Valor Fechado"), 0, 4);
    texto(pnlBonus, QStringLiteral("DBTextValorFechado"), QStringLiteral("VALOR"), 100, 4);
    rotulo(pnlBonus, QStringLiteral("lblBonusKm"), QStringLiteral("Bônus KM"), 0, 24);
    texto(pnlBonus, QStringLiteral("DBTextBonusKm"), QStringLiteral("BONUS_KM"), 100, 24);
    rotulo(pnlBonus, QStringLiteral("lblBonusPeso"), QStringLiteral("Bônus Peso"), 0, 44);
    texto(pnlBonus, QStringLiteral("DBTextBonusPeso"), QStringLiteral("BONUS_PESO"), 100, 44);
    texto(pnlBonus, QStringLiteral("DBTextPesoAcima"), QStringLiteral("LABEL_PESO_ACIMA"), 214, 44, 260);
    rotulo(pnlBonus, QStringLiteral("lblTotalFreteTabela"), QStringLiteral("Total Frete"), 0, 64);
    texto(pnlBonus, QStringLiteral("DBTextTotalFreteTabela"), QStringLiteral("VALOR_TOTAL_FRETE"), 100, 64);
}

// Reopening runs BeforeOpen again, which picks up the current list and distance. The visibility of
// the controls is left alone, so one of the two display methods has to follow for the layout to
// match the new row.
void TF_Faturamento_Detalhe_Romaneio::AbreTabelaPreco() {
    Q_TabelaPreco->Close();
    Q_TabelaPreco->Open();
}

// The box by the first table's kind of value.
void TF_Faturamento_Detalhe_Romaneio::ExibeTabelaPreco() {
    data::Query& t = *Q_TabelaPreco;
    // Active is tested first so that a closed query is not asked for rows. A closed or empty query
    // gives an empty kind, which falls to the last branch and hides value, factor and band texts.
    const QString tipoValor = t.Active() && !t.IsEmpty() ? Texto(t, QStringLiteral("TIPO_VALOR")) : QString();
    const std::initializer_list<ui::Control*> faixa = {lblFaixa, DBTextFaixaKm, lblKm, lblRS, DBTextValorKm, lblPorKm};
    if (tipoValor == QLatin1String("M")) {
        DBTextValorTabela->SetVisible(false);
        L_PorKm->SetVisible(true);
        LegendaFator(t, *L_PorKm);
    } else if (tipoValor == QLatin1String("V")) {
        // A tariff shows its price together with the band's distance and the value per kilometre,
        // the columns that kind 0 rows only fill with 0.
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBTextTipoValor, DBTextValorTabela}) c->SetVisible(true);
        for (ui::Control* c : faixa) c->SetVisible(true);
    } else {
        for (ui::Control* c : std::initializer_list<ui::Control*>{DBTextValorTabela, L_PorKm, DBTextTipoValor})
            c->SetVisible(false);
        for (ui::Control* c : faixa) c->SetVisible(false);
    }
    // FB is the one kind that uses the bonus panel. It has no entry in the query's DECODE, so its
    // description is null and the kind text would be blank.
    const bool bonus = tipoValor == QLatin1String("FB");
    pnlBonus->SetVisible(bonus);
    // Panel and group box have to grow together: the group starts at 4 inside the panel, so it
    // ends at 169 of 177 with the bonus and at 100 of 119 without.
    pnlTabelaFrete->SetHeight(bonus ? 177 : 119);
    GroupBoxTabelaFrete->SetHeight(bonus ? 165 : 96);
    if (bonus) {
        DBTextValorTabela->SetVisible(false);
        DBTextTipoValor->SetVisible(false);
    }
    // The text is bound again on each display because the source column depends on the list:
    // without a vehicle code the fleet type's capacity is used, otherwise that of the vehicle
    // itself.
    DBTextCapacidade->Bind(DS_TabelaPreco, Numero(Romaneio(), QStringLiteral("CODIGO_VEICULO")) <= 0
                                               ? QStringLiteral("CAPACIDADE_KG")
                                               : QStringLiteral("CAPACIDADE_CARGA"));
}

// The box as the freight buttons refresh it (the page change lays it out again its own way): the value
// unless kilometre bands give a factor, value and kind hidden only for a closed value with bonus.
void TF_Faturamento_Detalhe_Romaneio::ExibeTabelaPrecoBotoes() {
    data::Query& t = *Q_TabelaPreco;
    // Uses the same guard as ExibeTabelaPreco, but an empty kind has another effect here: it is
    // neither M nor FB, so the value and kind texts stay visible over a query without rows.
    const QString tipoValor = t.Active() && !t.IsEmpty() ? Texto(t, QStringLiteral("TIPO_VALOR")) : QString();
    const bool porKm = tipoValor == QLatin1String("M");
    DBTextValorTabela->SetVisible(!porKm);
    L_PorKm->SetVisible(porKm);
    if (porKm) LegendaFator(t, *L_PorKm);
    const bool bonus = tipoValor == QLatin1String("FB");
    pnlBonus->SetVisible(bonus);
    DBTextValorTabela->SetVisible(!bonus);
    DBTextTipoValor->SetVisible(!bonus);
    pnlTabelaFrete->SetHeight(bonus ? 177 : 119);
    GroupBoxTabelaFrete->SetHeight(bonus ? 165 : 96);
    DBTextCapacidade->Bind(DS_TabelaPreco, Numero(Romaneio(), QStringLiteral("CODIGO_VEICULO")) <= 0
                                               ? QStringLiteral("CAPACIDADE_KG")
                                               : QStringLiteral("CAPACIDADE_CARGA"));
    // The band texts are only ever hidden here. For a tariff they keep the visibility they had,
    // which ExibeTabelaPreco turns on. Hiding them for FB also clears the row that the bonus panel
    // covers.
    if (tipoValor != QLatin1String("V"))
        for (ui::Control* c : std::initializer_list<ui::Control*>{lblFaixa, DBTextFaixaKm, lblKm, lblRS, DBTextValorKm, lblPorKm})
            c->SetVisible(false);
}
