// TF_Nota_Entrada_Detalhe_Item_Novo: the tab "Patrimônio". The item's asset data with their lookups and
// exits, the numbering of a new asset code, the depreciation, the intermediate store of the item row, and the
// two operations the header runs when it posts the item: GerarBem for a new item, atualizaDadosBemPatrimonio
// for an edited one.

#include <QRegularExpression>
#include <functional>
#include <vector>

#include "core/C_DetailGrid2.h"
#include "core/U_DataModule_Library.h"
#include "core/U_PesquisaGlobal2.h"
#include "core/U_VELDA.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "incoming/items/U_Nota_Entrada_Detalhe_Item_Novo_Campos.h"
#include "incoming/register/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/data/Database.h"
#include "platform/data/Field.h"
#include "platform/data/Query.h"
#include "platform/hostdb/Numbering.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

using item_campos::Numero;

namespace {

// The next asset code over every company.
const char* const kProximoBem =
    "SELECT DECODE(COUNT(CODIGO_BEM),0,1,MAX(CODIGO_BEM)+1) PROXIMO FROM VELDA_FIS.BEM";

// A missing field gives an invalid value, so an optional column can be read without a test at the
// call.
QVariant Valor(const data::Field* f) {
    return f ? f->Value() : QVariant();
}

// A missing field, a null and text made of blanks all count as empty.
bool Vazio(const data::Field* f) {
    return !f || f->IsNull() || f->AsString().trimmed().isEmpty();
}

// A code as the asset table keeps it (text, no decimals for a whole number).
QString TextoCodigo(double codigo) {
    // Six decimals are written first so that only zeros after the point are cut: 1250 becomes
    // "1250.000000" and then "1250", and 12.5 stays "12.5". Formatted without decimals, 1250 would
    // lose its own last zero.
    return QString::number(codigo, 'f', 6).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// Gives the first column of the first row. No row gives an invalid value and a null column a null
// one, so callers that need the difference from 0 test both.
QVariant Consulta(const QString& sql, const std::vector<std::pair<QString, QVariant>>& parametros) {
    data::Query q(&Data_Base());
    q.SQL().SetText(sql);
    for (const auto& [nome, valor] : parametros) q.ParamByName(nome)->SetValue(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields(0)->Value();
}

}  // namespace

// Prepares the asset query and attaches the tab's events. The order counts: the exits and enters
// set here must be in place before the loop over the components, which wraps whatever handler it
// finds.
void TF_Nota_Entrada_Detalhe_Item_Novo::LigaPatrimonio() {
    Q_Bem.SetDatabase(&Data_Base());
    Q_Bem.SetName(QStringLiteral("Q_Bem"));
    // The outer joins keep an asset that has no category, brand, model, cost object or place. The
    // code is not restricted to a company, so several assets can match; the ordering makes the one
    // with the lowest ID the row that is read.
    Q_Bem.SQL().SetText(QStringLiteral(
        "SELECT B.ID_BEM, B.CODIGO_BEM, B.DESCRICAO, B.COMPLEMENTO, B.ID_CATEGORIA, B.ID_MARCA_BEM, "
        "B.ID_MODELO_BEM,\n"
        "       B.NUMERO_SERIE, B.VALOR_BASE_DEPRECIACAO, B.VIDA_UTIL, B.TAXA_DEPRECIACAO,\n"
        "       B.VALOR_DEPRECIACAO_ACUMULADA, B.CODIGO_OBJETO_CUSTO, B.ID_LOCAL, B.RESPONSAVEL,\n"
        "       C.DESCRICAO DESC_CATEGORIA, M.CODIGO_MARCA_BEM, M.DESCRICAO DESC_MARCA_BEM, "
        "MO.CODIGO_MODELO_BEM,\n"
        "       MO.DESCRICAO DESC_MODELO_BEM, O.DESCRICAO DESC_OBJETO_CUSTO, L.DESCRICAO DESC_LOCAL\n"
        "  FROM VELDA_FIS.BEM B\n"
        "  LEFT JOIN VELDA_FIS.CATEGORIA C ON C.ID_CATEGORIA = B.ID_CATEGORIA\n"
        "  LEFT JOIN VELDA_FIS.MARCA_BEM M ON M.ID_MARCA_BEM = B.ID_MARCA_BEM\n"
        "  LEFT JOIN VELDA_FIS.MODELO_BEM MO ON MO.ID_MODELO_BEM = B.ID_MODELO_BEM\n"
        "  LEFT JOIN VELDA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = B.CODIGO_OBJETO_CUSTO\n"
        "  LEFT JOIN VELDA_FIS.LOCAL L ON L.ID_LOCAL = B.ID_LOCAL\n"
        " WHERE B.CODIGO_BEM = :CODIGO_BEM\n"
        " ORDER BY B.ID_BEM"));

    // Assigned before the loop below, which keeps this handler and calls it after entering the
    // tab. Set later, it would replace the wrapper and the item would no longer be stored first.
    DBEdit34->OnEnter = [this](ui::Component& s) { DBEdit34Enter(s); };
    DBEdit34->OnExit = [this](ui::Component& s) { DBEdit34Exit(s); };
    DBEdit29->OnExit = [this](ui::Component& s) { DBEdit29Exit(s); };
    DBEdit22->OnExit = [this](ui::Component& s) { DBEdit22Exit(s); };
    DBEdit31->OnExit = [this](ui::Component& s) { DBEdit31Exit(s); };
    DBEdit25->OnExit = [this](ui::Component& s) { DBEdit25Exit(s); };
    DBEdit24->OnExit = [this](ui::Component& s) { DBEdit24Exit(s); };
    DBEdit23->OnExit = [this](ui::Component& s) { DBEdit23Exit(s); };
    DBEdit28->OnExit = [this](ui::Component& s) { DBEdit28Exit(s); };
    DBEdit35->OnExit = [this](ui::Component& s) { DBEdit35Exit(s); };
    // Each lookup button, and F3 in its edit while the button is enabled.
    const std::pair<ui::SpeedButton*, ui::DBEdit*> pesquisas[] = {
        {SpeedButton8, DBEdit29}, {SpeedButton3, DBEdit22}, {B_Marca, DBEdit25},
        {SpeedButton4, DBEdit24}, {SpeedButton7, DBEdit23}, {SpeedButton5, DBEdit28},
        {SpeedButton6, DBEdit33}, {SpeedButton9, DBEdit35}};
    for (const auto& [botao, edit] : pesquisas) {
        // The button is copied into the closure, since the list of pairs is local to this routine.
        botao->OnClick = [this, b = botao](ui::Component&) { PesquisaPatrimonio(b); };
        edit->OnKeyDown = [b = botao](ui::Control&, int& key, ui::TShiftState) {
            // F3 goes through the button's own click, so both ways run the same search and a
            // disabled button blocks both.
            if (key == ui::VK_F3 && b->Enabled()) b->Click();
        };
    }
    TabSheet1->OnEnter = [this](ui::Component& s) { TabSheet1Enter(s); };
    // The focus reaching any entry of the tab enters the tab (once stored, entering it again does nothing).
    for (ui::Component* c : Components()) {
        // Only controls that take the focus by tabbing are wrapped. The tab itself has its handler
        // already.
        auto* controle = dynamic_cast<ui::Control*>(c);
        if (!controle || controle == TabSheet1 || !controle->TabStop()) continue;
        bool naAba = false;
        // Climbs through the parents, so an entry inside a panel or a nested page of the tab is
        // found too.
        for (ui::Control* p = controle->Parent(); p && !naAba; p = p->Parent()) naAba = p == TabSheet1;
        if (!naAba) continue;
        // The tab is entered before the entry's own handler runs. DBEdit34Enter proposes a code,
        // and with that code already filled TabSheet1Enter would leave without storing the item.
        controle->OnEnter = [this, proprio = controle->OnEnter](ui::Component& s) {
            TabSheet1Enter(*TabSheet1);
            if (proprio) proprio(s);
        };
    }
    // Choosing the tab enters it.
    ui::TNotifyEvent troca = PageControl1->OnChange;
    // The page control's earlier handler is kept and called afterwards, so whatever was attached
    // before goes on working.
    PageControl1->OnChange = [this, troca](ui::Component& s) {
        if (PageControl1->ActivePage() == TabSheet1 && MainTable) TabSheet1Enter(s);
        if (troca) troca(s);
    };
}

// ---- The item's asset data ----

void TF_Nota_Entrada_Detalhe_Item_Novo::TabSheet1Enter(ui::Component&) {
    // Acts only on an item still being inserted. The flag stops a second round when storing or
    // reopening moves the focus back into the tab.
    if (EntrandoPatrimonio || !MainTable || MainTable->State() != data::dsInsert) return;
    // One filled field is enough to show that the asset data were already begun, and then the item
    // is not stored from here.
    for (const char* c :
         {"CODIGO_BEM_INICIAL", "DESCRICAO_BEM", "ID_CATEGORIA_BEM", "CODIGO_MARCA_BEM", "CODIGO_MODELO_BEM"})
        if (!Vazio(MainTable->FindField(QLatin1String(c)))) return;
    // The asset data typed next refer to a stored item.
    EntrandoPatrimonio = true;
    // The flag is cleared on failure too. Otherwise a refused save would leave it set, and
    // entering the tab again after correcting the item would do nothing.
    try {
        Grava();
        Altera();
    } catch (...) {
        EntrandoPatrimonio = false;
        throw;
    }
    EntrandoPatrimonio = false;
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Enter(ui::Component&) {
    // Proposes a code only for an empty entry: with 4100 as the highest code it offers 4101, and
    // with no assets at all 1. The number is not reserved, which is why leaving the entry and
    // generating the assets both check it again.
    if (DBEdit34->Text().trimmed().isEmpty()) {
        const QVariant proximo = Consulta(QLatin1String(kProximoBem), {});
        if (detalhe::EmEdicao(MainTable))
            MainTable->FieldByName(QStringLiteral("CODIGO_BEM_INICIAL"))->SetValue(proximo);
    }
    // Read after the proposal is written, so codBemNew also holds a code that nobody typed.
    codBemNew = DBEdit34->Text().trimmed();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit34Exit(ui::Component&) {
    // Taken again because the code may have been changed since entering. The check below and
    // preparaGeracaoBem both work from this member.
    codBemNew = DBEdit34->Text().trimmed();
    // Codes are unique within a company; the item's own assets hold its code.
    const QVariant outros = Consulta(
        QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.BEM\n"
                       " WHERE CODIGO_BEM = :codigo AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :item\n"
                       "   AND CODIGO_EMPRESA = :empresa"),
        {{QStringLiteral("codigo"), codBemNew},
         {QStringLiteral("item"), Numero(MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA")))},
         {QStringLiteral("empresa"), Valor(MainTable->FindField(QStringLiteral("CODIGO_EMPRESA")))}});
    // The focus goes back to the code and the abort ends the routine, so a duplicate reaches
    // neither the store nor the steps after it.
    if (outros.toInt() > 0) {
        ui::MessageDlg(QStringLiteral("O Código do Bem informado já existe! Por favor verifique"),
                       ui::mtInformation, {ui::mbOK});
        if (DBEdit34->CanFocus()) DBEdit34->SetFocus();
        rtl::Abort();
    }
    // A changed code is stored at once, and the series and plates are opened only after that. An
    // item being inserted or viewed skips both steps.
    if (codBemOld != codBemNew && MainTable->State() == data::dsEdit) {
        validaCiapGravaItem();
        AbreSeriePlacaItem();
    }
}

// Fills the item from an existing asset. The query is closed first because the new code takes
// effect only when it is opened again.
void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit29Exit(ui::Component&) {
    Q_Bem.Close();
    Q_Bem.ParamByName(QStringLiteral("CODIGO_BEM"))
        ->SetValue(Valor(MainTable->FindField(QStringLiteral("CODIGO_BEM"))));
    Q_Bem.Open();
    // An unknown code leaves the item's asset data as they were.
    if (Q_Bem.IsEmpty() || !detalhe::EmEdicao(MainTable)) return;
    // A field the item's dataset lacks is skipped, but the source column must be in the text of
    // Q_Bem.
    auto copia = [this](const char* bem, const char* item) {
        if (data::Field* f = MainTable->FindField(QLatin1String(item)))
            f->SetValue(Q_Bem.FieldByName(QLatin1String(bem))->Value());
    };
    // Asset column on the left, item field on the right. The identifiers are copied along with the
    // codes and descriptions, so the exits of brand and model need not run afterwards. A new pair
    // also needs its column in the query set by LigaPatrimonio.
    static const std::pair<const char*, const char*> copias[] = {
        {"DESCRICAO", "DESCRICAO_BEM"},
        {"ID_BEM", "ID_BEM"},
        {"COMPLEMENTO", "COMPLEMENTO_BEM"},
        {"ID_CATEGORIA", "ID_CATEGORIA_BEM"},
        {"ID_MARCA_BEM", "ID_MARCA_BEM"},
        {"ID_MODELO_BEM", "ID_MODELO_BEM"},
        {"NUMERO_SERIE", "NUMERO_SERIE_BEM"},
        {"VALOR_BASE_DEPRECIACAO", "VALOR_BASE_DEPRECIACAO_BEM"},
        {"VIDA_UTIL", "VIDA_UTIL_BEM"},
        {"TAXA_DEPRECIACAO", "TAXA_DEPRECIACAO_BEM"},
        {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"},
        {"CODIGO_OBJETO_CUSTO", "CODIGO_OBJETO_CUSTO_BEM"},
        {"ID_LOCAL", "ID_LOCAL_BEM"},
        {"RESPONSAVEL", "RESPONSAVEL_BEM"},
        {"DESC_CATEGORIA", "DESC_CATEGORIA"},
        {"CODIGO_MARCA_BEM", "CODIGO_MARCA_BEM"},
        {"DESC_MARCA_BEM", "DESC_MARCA_BEM"},
        {"CODIGO_MODELO_BEM", "CODIGO_MODELO_BEM"},
        {"DESC_MODELO_BEM", "DESC_MODELO_BEM"},
        {"DESC_OBJETO_CUSTO", "DESC_OBJETO_CUSTO"},
        {"DESC_LOCAL", "DESC_LOCAL"},
    };
    for (const auto& [bem, item] : copias) copia(bem, item);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit22Exit(ui::Component&) {
    if (!detalhe::EmEdicao(MainTable)) return;
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT CALCULAR_DEPRECIACAO, TAXA_DEPRECIACAO, DESCRICAO FROM VELDA_FIS.CATEGORIA\n"
                       " WHERE ID_CATEGORIA = :id_categoria"));
    q.ParamByName(QStringLiteral("id_categoria"))
        ->SetValue(MainTable->FieldByName(QStringLiteral("ID_CATEGORIA_BEM"))->Value());
    q.Open();
    // An unknown category gives empty values, which clears the description and the depreciation
    // flag on the item.
    auto valor = [&q](const char* c) {
        return q.IsEmpty() ? QVariant() : q.FieldByName(QLatin1String(c))->Value();
    };
    if (data::Field* f = MainTable->FindField(QStringLiteral("DESC_CATEGORIA")))
        f->SetValue(valor("DESCRICAO"));
    if (data::Field* f = MainTable->FindField(QStringLiteral("CALCULAR_DEPRECIACAO")))
        f->SetValue(valor("CALCULAR_DEPRECIACAO"));
    // An empty flag converts to 0, so a missing or unknown category hides the depreciation page as
    // well. The rate and useful life already on the item are not touched.
    if (valor("CALCULAR_DEPRECIACAO").toInt() != 1) {
        tsDepreciacao->SetTabVisible(false);
        return;
    }
    tsDepreciacao->SetTabVisible(true);
    const double taxa = valor("TAXA_DEPRECIACAO").toDouble();
    // The rate is a percentage per period and the life its inverse: a rate of 20 gives 100 / 20 =
    // 5. A category without a rate leaves both values as they are.
    if (taxa != 0) {
        MainTable->FieldByName(QStringLiteral("TAXA_DEPRECIACAO_BEM"))->SetAsFloat(taxa);
        MainTable->FieldByName(QStringLiteral("VIDA_UTIL_BEM"))->SetAsFloat(100 / taxa);
    }
    // The category's rate fixes both; without one they are typed.
    for (ui::DBEdit* e : {DBEdit27, DBEdit31}) {
        e->SetReadOnly(taxa != 0);
        e->SetColor(taxa != 0 ? ui::clMenu : ui::clWindow);
    }
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit31Exit(ui::Component&) {
    if (!detalhe::EmEdicao(MainTable)) return;
    const double taxa = Numero(MainTable->FieldByName(QStringLiteral("TAXA_DEPRECIACAO_BEM")));
    // The same inverse as for the category's rate: 10 gives a life of 10 and 25 gives 4. A rate of
    // 0 gives a life of 0 and avoids the division.
    MainTable->FieldByName(QStringLiteral("VIDA_UTIL_BEM"))->SetAsFloat(taxa != 0 ? 100 / taxa : 0);
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit25Exit(ui::Component&) {
    data::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_MARCA_BEM"));
    // An empty code changes nothing on the item, and neither does leaving the entry while the item
    // is only viewed.
    if (Vazio(codigo) || !detalhe::EmEdicao(MainTable)) return;
    // The person types the code, while the asset refers to the brand by its ID. This ID is also
    // what DBEdit24Exit and the model search use, so the brand has to be settled before the model.
    MainTable->FieldByName(QStringLiteral("ID_MARCA_BEM"))
        ->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.MARCA_BEM"), QStringLiteral("ID_MARCA_BEM"),
                                   QStringLiteral("CODIGO_MARCA_BEM"), codigo->Value()));
    if (data::Field* f = MainTable->FindField(QStringLiteral("DESC_MARCA_BEM")))
        f->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.MARCA_BEM"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("CODIGO_MARCA_BEM"), codigo->Value()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit24Exit(ui::Component&) {
    data::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_MODELO_BEM"));
    data::Field* marca = MainTable->FieldByName(QStringLiteral("ID_MARCA_BEM"));
    // Without a brand ID the model cannot be told apart, since the lookup uses code and brand
    // together.
    if (Vazio(codigo) || Vazio(marca) || !detalhe::EmEdicao(MainTable)) return;
    // Models are looked up within the item's brand.
    data::Query q(&Data_Base());
    q.SQL().SetText(
        QStringLiteral("SELECT ID_MODELO_BEM, DESCRICAO FROM VELDA_FIS.MODELO_BEM\n"
                       " WHERE CODIGO_MODELO_BEM = :codigo AND ID_MARCA_BEM = :marca"));
    q.ParamByName(QStringLiteral("codigo"))->SetValue(codigo->Value());
    q.ParamByName(QStringLiteral("marca"))->SetValue(marca->Value());
    q.Open();
    // A code that the brand does not have clears both the ID and the description, so no model of
    // another brand stays on the item.
    MainTable->FieldByName(QStringLiteral("ID_MODELO_BEM"))
        ->SetValue(q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("ID_MODELO_BEM"))->Value());
    if (data::Field* f = MainTable->FindField(QStringLiteral("DESC_MODELO_BEM")))
        f->SetValue(q.IsEmpty() ? QVariant() : q.FieldByName(QStringLiteral("DESCRICAO"))->Value());
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit23Exit(ui::Component&) {
    data::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO_BEM"));
    if (Vazio(codigo) || !detalhe::EmEdicao(MainTable)) return;
    // The typed code is itself the key, so only the description is looked up. The condition limits
    // it to active cost objects.
    if (data::Field* f = MainTable->FindField(QStringLiteral("DESC_OBJETO_CUSTO")))
        f->SetValue(BuscaValorCampo(QStringLiteral("VELDA_GER.OBJETO_CUSTO"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("CODIGO_OBJETO_CUSTO"), codigo->Value(),
                                    QStringLiteral("ATIVO = 1")));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit28Exit(ui::Component&) {
    data::Field* codigo = MainTable->FieldByName(QStringLiteral("ID_LOCAL_BEM"));
    if (Vazio(codigo) || !detalhe::EmEdicao(MainTable)) return;
    // As with the cost object, the entry already holds the key and just the description is
    // fetched.
    if (data::Field* f = MainTable->FindField(QStringLiteral("DESC_LOCAL")))
        f->SetValue(BuscaValorCampo(QStringLiteral("VELDA_FIS.LOCAL"), QStringLiteral("DESCRICAO"),
                                    QStringLiteral("ID_LOCAL"), codigo->Value()));
}

void TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit35Exit(ui::Component&) {
    data::Field* codigo = MainTable->FieldByName(QStringLiteral("CODIGO_AGREGADO"));
    const bool editando = detalhe::EmEdicao(MainTable);
    // Emptying the entry removes the link: description and ID are cleared together, so no ID stays
    // behind without a code.
    if (Vazio(codigo)) {
        if (!editando) return;
        MainTable->FieldByName(QStringLiteral("DESC_AGREGADO"))->SetAsString(QString());
        MainTable->FieldByName(QStringLiteral("ID_AGREGADO"))->Clear();
        return;
    }
    // Uses the same query as DBEdit29Exit, which therefore holds the asset looked up last by
    // either of them.
    Q_Bem.Close();
    Q_Bem.ParamByName(QStringLiteral("CODIGO_BEM"))->SetValue(codigo->Value());
    Q_Bem.Open();
    // An unknown code leaves the earlier description and ID in place.
    if (Q_Bem.IsEmpty() || !editando) return;
    MainTable->FieldByName(QStringLiteral("DESC_AGREGADO"))
        ->SetValue(Q_Bem.FieldByName(QStringLiteral("DESCRICAO"))->Value());
    MainTable->FieldByName(QStringLiteral("ID_AGREGADO"))
        ->SetValue(Q_Bem.FieldByName(QStringLiteral("ID_BEM"))->Value());
}

// Runs the search that belongs to the pressed button. Each row of the local table states what to
// ask, which column to take, how to store it and which exit to run, so a new search is one more
// row.
void TF_Nota_Entrada_Detalhe_Item_Novo::PesquisaPatrimonio(ui::SpeedButton* botao) {
    if (!MainTable || !F_PesquisaGlobal2) return;
    // How the chosen value is written: as text for codes kept as text, as a number, or as it came
    // from the search.
    enum class Guarda { Texto, Valor, Numero };
    struct Pesquisa {
        ui::SpeedButton* botao;
        ui::DBEdit* edit;
        const char* campo;
        QString sql;
        // The column whose value is taken, counted from 1. The asset search lists description and
        // code, so 2 takes the code while the search itself works on column 1.
        int resultado;
        int busca;
        Guarda guarda;
        std::function<void()> saida;
    };
    // Binds an exit routine to its entry, so choosing a value can do what leaving the entry does.
    auto sai = [this](void (TF_Nota_Entrada_Detalhe_Item_Novo::*h)(ui::Component&), ui::DBEdit* e) {
        return [this, h, e] { (this->*h)(*e); };
    };
    // Assets already written off are not offered, for the asset itself as well as for the
    // aggregate.
    const QString bens = QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO_BEM \"Código\" FROM VELDA_FIS.BEM WHERE DATA_BAIXA IS NULL");
    // Places of the item's cost object; with the general cost object locked, those of its location rows.
    const QString locais =
        DBEdit23->Enabled() ? QStringLiteral(
                                  "SELECT DESCRICAO \"Local\", ID_LOCAL \"Código\" FROM VELDA_FIS.LOCAL\n"
                                  " WHERE CODIGO_OBJETO_CUSTO = :objeto OR CODIGO_OBJETO_CUSTO IS NULL")
                            : QStringLiteral(
                                  "SELECT DESCRICAO \"Local\", ID_LOCAL \"Código\" FROM VELDA_FIS.LOCAL\n"
                                  " WHERE CODIGO_OBJETO_CUSTO IS NULL\n"
                                  "    OR CODIGO_OBJETO_CUSTO IN (SELECT L.CODIGO_OBJETO_CUSTO FROM "
                                  "VELDA_FIS.LOCALIZACAO_BEM L\n"
                                  "                                WHERE L.SEQUENCIAL_ITEM_ENTRADA = :item)");
    // Built at each click because the text for the places depends on whether the cost object's
    // entry is enabled at that moment. The search for the responsible person takes column 2, so
    // the item receives the name and not the code.
    const Pesquisa pesquisas[] = {
        {SpeedButton8, DBEdit29, "CODIGO_BEM", bens, 2, 1, Guarda::Texto,
         sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit29Exit, DBEdit29)},
        {SpeedButton3, DBEdit22, "ID_CATEGORIA_BEM",
         QStringLiteral(
             "SELECT ID_CATEGORIA \"Categoria\", DESCRICAO \"Descrição\" FROM VELDA_FIS.CATEGORIA"),
         1, 2, Guarda::Valor, sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit22Exit, DBEdit22)},
        {B_Marca, DBEdit25, "CODIGO_MARCA_BEM",
         QStringLiteral("SELECT CODIGO_MARCA_BEM \"Código\", DESCRICAO \"Marca\" FROM VELDA_FIS.MARCA_BEM"),
         1, 2, Guarda::Texto, sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit25Exit, DBEdit25)},
        // Without a brand no model is offered.
        {SpeedButton4, DBEdit24, "CODIGO_MODELO_BEM",
         QStringLiteral(
             "SELECT CODIGO_MODELO_BEM \"Código\", DESCRICAO \"Modelo\" FROM VELDA_FIS.MODELO_BEM\n"
             " WHERE ID_MARCA_BEM = :marca"),
         1, 2, Guarda::Texto, sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit24Exit, DBEdit24)},
        {SpeedButton7, DBEdit23, "CODIGO_OBJETO_CUSTO_BEM",
         QStringLiteral(
             "SELECT DESCRICAO \"Objeto Custo\", CODIGO_OBJETO_CUSTO \"Código\" FROM VELDA_GER.OBJETO_CUSTO\n"
             " WHERE ATIVO = 1"),
         2, 1, Guarda::Numero, sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit23Exit, DBEdit23)},
        {SpeedButton5, DBEdit28, "ID_LOCAL_BEM", locais, 2, 1, Guarda::Numero,
         sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit28Exit, DBEdit28)},
        {SpeedButton6, DBEdit33, "RESPONSAVEL_BEM",
         QStringLiteral("SELECT CODIGO_FUNCIONARIO \"Código\", NOME \"Nome\" FROM VELDA_RH.FUNCIONARIO"), 2,
         2, Guarda::Texto, nullptr},
        {SpeedButton9, DBEdit35, "CODIGO_AGREGADO", bens, 2, 1, Guarda::Texto,
         sai(&TF_Nota_Entrada_Detalhe_Item_Novo::DBEdit35Exit, DBEdit35)},
    };
    for (const Pesquisa& p : pesquisas) {
        if (p.botao != botao) continue;
        if (p.edit->CanFocus()) p.edit->SetFocus();
        ValoresPesquisa valores;
        // Values are supplied only for the markers that the chosen text contains. The two forms of
        // the places query differ in this: one needs the cost object and the other the item.
        if (p.sql.contains(QLatin1String(":marca")))
            valores.push_back(
                {QStringLiteral("marca"), MainTable->FieldByName(QStringLiteral("ID_MARCA_BEM"))->Value()});
        if (p.sql.contains(QLatin1String(":objeto")))
            valores.push_back({QStringLiteral("objeto"),
                               MainTable->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO_BEM"))->Value()});
        if (p.sql.contains(QLatin1String(":item")))
            valores.push_back({QStringLiteral("item"),
                               MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->Value()});
        QVariant escolhido;
        F_PesquisaGlobal2->Open(p.sql, valores, p.resultado, escolhido, pgWordSearch, 1, p.busca);
        // Closing the search without a choice leaves the item as it was and does not open it for
        // editing.
        if (!escolhido.isValid() || escolhido.isNull()) return;
        // Must come before the write, and also before the exit routine, which does nothing on an
        // item that is not being edited.
        if (MainTable->State() == data::dsBrowse) MainTable->Edit();
        data::Field* campo = MainTable->FieldByName(QLatin1String(p.campo));
        switch (p.guarda) {
            case Guarda::Texto:
                campo->SetAsString(escolhido.toString());
                break;
            case Guarda::Numero:
                campo->SetAsFloat(escolhido.toDouble());
                break;
            case Guarda::Valor:
                campo->SetValue(escolhido);
                break;
        }
        // Writing the field does not count as leaving the entry, so the exit is called here to
        // fill the description, the ID and whatever depends on them.
        if (p.saida) p.saida();
        return;
    }
}

// ---- Depreciation, the intermediate store and the assets ----

void TF_Nota_Entrada_Detalhe_Item_Novo::Base_Depreciacao_Bem() {
    // Applies only with asset control switched on and the item open for editing.
    if (controle_patrimonial != 1 || !detalhe::EmEdicao(MainTable)) return;
    data::Field* base = MainTable->FindField(QStringLiteral("VALOR_BASE_DEPRECIACAO_BEM"));
    if (!base) return;
    // The base is kept while unit value, quantity, CIAP base and average cost all equal their
    // earlier values. A base typed by hand survives until one of them changes.
    const bool inalterado = valor_unitario_Old == valor_unitario_new && quantidade_Old == quantidade_new &&
                            valorBaseCiapOld == valorBaseCiapNew &&
                            Custo_medio_unit_old == Custo_medio_unit_new;
    // An empty or zero base is computed even when nothing changed.
    if (!base->IsNull() && base->AsFloat() != 0 && inalterado) return;
    // The CIAP credit is not depreciated: a unit value of 1000.00 with a CIAP base of 180.00 gives
    // 820.00.
    base->SetAsFloat(Numero(MainTable->FieldByName(QStringLiteral("VALOR_UNITARIO"))) -
                     Numero(MainTable->FieldByName(QStringLiteral("VALOR_BASE_CIAP_BEM"))));
}

// Checks the CIAP value, stores the item row by itself and hands it back open for editing. A
// refused check aborts before anything is written.
void TF_Nota_Entrada_Detalhe_Item_Novo::validaCiapGravaItem() {
    if (!MainTable || !MainTable->Active()) return;
    const double baseCiap = Numero(MainTable->FieldByName(QStringLiteral("VALOR_BASE_CIAP_BEM")));
    const double unitario = Numero(MainTable->FieldByName(QStringLiteral("VALOR_UNITARIO_ITEM")));
    // Equality is refused too, since the whole unit value would then be tax credit and nothing
    // would be left to depreciate.
    if (baseCiap >= unitario) {
        ui::MessageDlg(QStringLiteral("ATENÇÃO! O valor ICMS unitário do CIAP ") +
                           rtl::FloatToStrF(baseCiap, rtl::TFloatFormat::ffNumber, 8, 2) +
                           QStringLiteral(" (Aba Patrimônio) deve ser menor que o valor unitário do item ") +
                           rtl::FloatToStrF(unitario, rtl::TFloatFormat::ffNumber, 8, 2),
                       ui::mtError, {ui::mbOK});
        rtl::Abort();
    }
    // Without the header's own checks and after-post work (GerarBem among them); its item completion runs.
    data::Query& item = *MainTable;
    // Kept so that the very same handlers can be put back whichever way the save ends.
    const data::Dataset::Event antes = item.BeforePost;
    const data::Dataset::Event depois = item.AfterPost;
    item.BeforePost = nullptr;
    item.AfterPost = nullptr;
    // Runs after success and after failure. Without it later saves of this dataset would skip the
    // header's checks and its asset work. Posting leaves the row in browse state, so it is opened
    // again for the person to go on typing.
    auto devolve = [&] {
        item.BeforePost = antes;
        item.AfterPost = depois;
        if (item.Active() && item.State() == data::dsBrowse) item.Edit();
    };
    try {
        // The header completes its own item row (a screen on another dataset has no header row to complete).
        if (F_Nota_Entrada_Detalhe_Novo && &F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada == &item)
            F_Nota_Entrada_Detalhe_Novo->BeforePostItemEntrada();
        // Posting closes the row locally, applying sends it to the database and the commit makes
        // it permanent. Each step needs the one before it. After the commit, cancelling the screen
        // no longer undoes this save.
        if (detalhe::EmEdicao(&item)) item.Post();
        item.ApplyUpdates();
        Data_Base().CommitAtOnce({&item});
    } catch (...) {
        // The handlers are restored before the error travels on, because the caller may let the
        // person correct the item and save again.
        devolve();
        throw;
    }
    devolve();
}

// The code is compared as text, without decimals, because that is how the asset table keeps it.
// The company is part of the search, as codes are unique only within one. Gives 0 when no asset
// matches.
double TF_Nota_Entrada_Detalhe_Item_Novo::buscaIdBem(double codigo_bem, double codigo_empresa) {
    const QVariant id =
        Consulta(QStringLiteral("SELECT ID_BEM FROM VELDA_FIS.BEM\n"
                                " WHERE CODIGO_EMPRESA = :codigo_empresa AND CODIGO_BEM = :codigo_bem"),
                 {{QStringLiteral("codigo_empresa"), codigo_empresa},
                  {QStringLiteral("codigo_bem"), TextoCodigo(codigo_bem)}});
    return id.isValid() && !id.isNull() ? id.toDouble() : 0.0;
}

// Prepares and runs in one go. The result is true even when there was nothing to do, and a failure
// shows as an exception.
bool TF_Nota_Entrada_Detalhe_Item_Novo::GerarBem() {
    if (auto gera = preparaGeracaoBem()) gera();
    return true;
}

// Splits the work in two: the item's data are read now and the returned function does the database
// work when called. The caller can thus prepare while the row still shows the item and run later.
// An empty function means there is nothing to generate.
std::function<void()> TF_Nota_Entrada_Detalhe_Item_Novo::preparaGeracaoBem() {
    if (controle_patrimonial != 1 ||
        (vOperacaoControlePatrimonial != QLatin1String("A") &&
         vOperacaoControlePatrimonial != QLatin1String("T")) ||
        !MainTable)
        return {};
    // None of the four main asset entries filled and no CIAP asked for means that the item is not
    // an asset.
    if (DBEdit21->Text().isEmpty() && DBEdit22->Text().isEmpty() && DBEdit25->Text().isEmpty() &&
        DBEdit24->Text().isEmpty() && !cbGerarCIAP->Checked())
        return {};
    data::Query& i = *MainTable;
    auto campo = [&i](const char* nome) { return i.FieldByName(QLatin1String(nome)); };
    // The key and the quantity are copied now, so the later work does not depend on the row the
    // dataset then stands on.
    const QVariant item = campo("SEQUENCIAL_ITEM_ENTRADA")->Value();
    const QVariant quantidade = campo("QUANTIDADE_UND")->Value();
    // The asset's data as the item has them now; the texts bound as text, the rest as numbers.
    // Parameter, item field.
    static const std::pair<const char*, const char*> numeros[] = {
        {"SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA"},
        {"QUANTIDADE", "QUANTIDADE_UND"},
        {"SEQUENCIAL_ITEM_ENTRADA", "SEQUENCIAL_ITEM_ENTRADA"},
        {"ID_CATEGORIA_BEM", "ID_CATEGORIA_BEM"},
        {"ID_MARCA_BEM", "ID_MARCA_BEM"},
        {"ID_MODELO_BEM", "ID_MODELO_BEM"},
        {"VALOR_TOTAL", "VALOR_UNITARIO_ITEM"},
        {"VALOR_BASE_DEPRECIACAO_BEM", "VALOR_BASE_DEPRECIACAO_BEM"},
        {"VIDA_UTIL_BEM", "VIDA_UTIL_BEM"},
        {"TAXA_DEPRECIACAO_BEM", "TAXA_DEPRECIACAO_BEM"},
        {"VALOR_DEPRECIACAO_ACUMULADA", "VALOR_DEPRECIACAO_ACUMULADA"},
        {"ID_BEM", "ID_BEM"},
        {"VALOR_BASE_CIAP", "VALOR_BASE_CIAP_BEM"},
        {"CREDITA_PIS", "CREDITA_PIS"},
        {"ALIQUOTA_PIS", "ALIQUOTA_PIS"},
        {"CREDITA_COFINS", "CREDITA_COFINS"},
        {"ALIQUOTA_COFINS", "ALIQUOTA_COFINS"},
        {"NUMERO_PARCELA_CIAP_BEM", "NUMERO_PARCELA_CIAP_BEM"},
        {"VALOR_ORIGINAL_CIAP_BEM", "VALOR_ORIGINAL_CIAP_BEM"},
    };
    std::vector<std::pair<QString, QVariant>> valores;
    for (const auto& [parametro, nome] : numeros) {
        const data::Field* f = i.FindField(QLatin1String(nome));
        // A null or missing field stays null. Passing 0 instead would look like a real ID or rate.
        valores.emplace_back(QLatin1String(parametro), f && !f->IsNull() ? QVariant(f->AsFloat()) : QVariant());
    }
    std::vector<std::pair<QString, QString>> textos;
    // These are read with FieldByName and so must exist on the item, while the numbers above may
    // be absent.
    for (const char* texto : {"DESCRICAO_BEM", "COMPLEMENTO_BEM", "CODIGO_OBJETO_CUSTO_BEM", "ID_LOCAL_BEM",
                              "RESPONSAVEL_BEM", "OBSERVACAO_LOCAL_BEM", "ID_AGREGADO"})
        textos.emplace_back(QLatin1String(texto), campo(texto)->AsString());
    // The values travel as copies, but the dataset is held by reference, so it must still exist
    // when the function runs.
    return [this, &i, item, quantidade, valores, textos] {
        auto campo = [&i](const char* nome) { return i.FieldByName(QLatin1String(nome)); };
        data::Query q(&Data_Base());
        q.SQL().SetText(QStringLiteral(
            "BEGIN VELDA_MAT.PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA_BEM(SEQUENCIAL_ITEM_ENTRADA => "
            ":SEQUENCIAL_ITEM_ENTRADA,\n"
            "                                                     QUANTIDADE_NEW => :QUANTIDADE_NEW); END;"));
        // Both package calls are keyed by the item, and generation with the new quantity comes
        // before EXCLUIR_BEM. The query object is reused, so its parameters are bound again after
        // each new text.
        q.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(item);
        q.ParamByName(QStringLiteral("QUANTIDADE_NEW"))->SetValue(quantidade);
        q.ExecSQL();
        q.SQL().SetText(
            QStringLiteral("BEGIN VELDA_MAT.PKG_ITEM_ENTRADA.EXCLUIR_BEM(SEQUENCIAL_ITEM_ENTRADA => "
                           ":SEQUENCIAL_ITEM_ENTRADA); END;"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_ITEM_ENTRADA"))->SetValue(item);
        q.ExecSQL();
        // Counts over every company, unlike the check on leaving the code, and ignores the item's
        // own assets. An asset without an item counts as another one through the -1.
        const QVariant outro =
            Consulta(QStringLiteral("SELECT COUNT(*) FROM VELDA_FIS.BEM\n"
                                    " WHERE CODIGO_BEM = :codigo AND NVL(SEQUENCIAL_ITEM_ENTRADA, -1) <> :item"),
                     {{QStringLiteral("codigo"), codBemNew}, {QStringLiteral("item"), item}});
        if (outro.toInt() > 0) {
            // Another asset holds the code: the item's assets go under the next one, read under the write
            // lock the item's save holds until the assets are committed.
            if (Data_Base().InTransaction()) hostdb::takeWriteLock(Data_Base().Connection());
            // If 120 was asked for and is taken while the highest code is 4100, the item's assets
            // start at 4101.
            codBemNew = Consulta(QLatin1String(kProximoBem), {}).toString();
            q.SQL().SetText(QStringLiteral(
                "BEGIN\n"
                "  VELDA_MAT.PKG_ITEM_ENTRADA.INCLUIR_BEM(:SEQUENCIAL_NOTA_ENTRADA, :QUANTIDADE, "
                ":SEQUENCIAL_ITEM_ENTRADA,\n"
                "    :DESCRICAO_BEM, :COMPLEMENTO_BEM, :ID_CATEGORIA_BEM, :ID_MARCA_BEM, :ID_MODELO_BEM, "
                ":VALOR_TOTAL,\n"
                "    :VALOR_BASE_DEPRECIACAO_BEM, :VIDA_UTIL_BEM, :TAXA_DEPRECIACAO_BEM, "
                ":VALOR_DEPRECIACAO_ACUMULADA,\n"
                "    :CODIGO_OBJETO_CUSTO_BEM, :ID_LOCAL_BEM, :RESPONSAVEL_BEM, :ID_BEM, :OBSERVACAO_LOCAL_BEM,\n"
                "    :CODIGO_BEM_INICIAL, :VALOR_BASE_CIAP, :CREDITA_PIS, :ALIQUOTA_PIS, :CREDITA_COFINS, "
                ":ALIQUOTA_COFINS,\n"
                "    :ID_AGREGADO, :NUMERO_PARCELA_CIAP_BEM, :VALOR_ORIGINAL_CIAP_BEM);\n"
                "END;"));
            // The names in the two lists are the markers in the text above, so a change to one
            // needs the same change in the other.
            for (const auto& [parametro, valor] : valores) q.ParamByName(parametro)->SetValue(valor);
            for (const auto& [parametro, texto] : textos) q.ParamByName(parametro)->SetAsString(texto);
            // Bound apart from the prepared texts, because this code is settled only here.
            q.ParamByName(QStringLiteral("CODIGO_BEM_INICIAL"))->SetAsString(codBemNew);
            q.ExecSQL();
            // Shows the new code on the item if it is still being edited. A row in browse state is
            // not opened for this.
            if (detalhe::EmEdicao(&i)) campo("CODIGO_BEM_INICIAL")->SetAsFloat(codBemNew.toDouble());
        }
        // Comes last, after the asset rows have been changed, and runs whether or not a new code
        // was needed.
        AbreSeriePlacaItem();
    };
}

void TF_Nota_Entrada_Detalhe_Item_Novo::atualizaDadosBemPatrimonio() {
    // Runs the prepared statement at once. Without an open item row there is none and nothing
    // happens.
    if (auto q = preparaAtualizacaoBemPatrimonio()) q->ExecSQL();
}

// Builds the update of the asset with every value bound already, so the caller can run it after
// the row has been posted or left. The caller owns the query.
std::unique_ptr<data::Query> TF_Nota_Entrada_Detalhe_Item_Novo::preparaAtualizacaoBemPatrimonio() {
    // The row the header posts: the one shown here, or the header's own while this screen shows none.
    data::Query* linha = MainTable                     ? MainTable
                         : F_Nota_Entrada_Detalhe_Novo ? &F_Nota_Entrada_Detalhe_Novo->Q_Item_Entrada
                                                       : nullptr;
    if (!linha || !linha->Active()) return nullptr;
    data::Query& i = *linha;
    // The asset is found by the item's first code and company, not by the item's ID_BEM field. An
    // unknown code gives 0, which then goes into the condition as the ID.
    const double bem = buscaIdBem(Numero(i.FindField(QStringLiteral("CODIGO_BEM_INICIAL"))),
                                  Numero(i.FindField(QStringLiteral("CODIGO_EMPRESA"))));
    // Asset column, item field.
    static const std::pair<const char*, const char*> colunas[] = {
        {"descricao", "DESCRICAO_BEM"},
        {"complemento", "COMPLEMENTO_BEM"},
        {"id_categoria", "ID_CATEGORIA_BEM"},
        {"id_marca_bem", "ID_MARCA_BEM"},
        {"id_modelo_bem", "ID_MODELO_BEM"},
        {"valor_aquisicao", "VALOR_UNITARIO_ITEM"},
        {"valor_base_depreciacao", "VALOR_BASE_DEPRECIACAO_BEM"},
        {"valor_depreciacao_acumulada", "VALOR_DEPRECIACAO_ACUMULADA"},
        {"vida_util", "VIDA_UTIL_BEM"},
        {"taxa_depreciacao", "TAXA_DEPRECIACAO_BEM"},
        {"codigo_objeto_custo", "CODIGO_OBJETO_CUSTO_BEM"},
        {"id_local", "ID_LOCAL_BEM"},
        {"responsavel", "RESPONSAVEL_BEM"},
        {"observacao_local", "OBSERVACAO_LOCAL_BEM"},
        {"valor_base_ciap", "VALOR_BASE_CIAP_BEM"},
        {"credita_pis", "CREDITA_PIS"},
        {"aliquota_pis", "ALIQUOTA_PIS"},
        {"credita_cofins", "CREDITA_COFINS"},
        {"aliquota_cofins", "ALIQUOTA_COFINS"},
        {"numero_parcela_ciap", "NUMERO_PARCELA_CIAP_BEM"},
        {"valor_original_ciap", "VALOR_ORIGINAL_CIAP_BEM"},
    };
    QStringList atribuicoes;
    // Each marker carries the item field's name, as in "descricao = :DESCRICAO_BEM". The same
    // table thus drives both the text and the binding, and a new column needs just one more row.
    for (const auto& [coluna, campo] : colunas)
        atribuicoes << QLatin1String(coluna) + QStringLiteral(" = :") + QLatin1String(campo);
    auto q = std::make_unique<data::Query>(&Data_Base());
    q->SQL().SetText(QStringLiteral("UPDATE VELDA_FIS.BEM SET ") +
                     atribuicoes.join(QStringLiteral(",\n       ")) +
                     QStringLiteral("\n WHERE id_bem = :id_bem"));
    for (const auto& [coluna, campo] : colunas) {
        const data::Field* f = i.FindField(QLatin1String(campo));
        // The asset takes over the item's values as they are, nulls included. A field that the
        // dataset lacks is bound as null too and empties its column.
        q->ParamByName(QLatin1String(campo))->SetValue(f ? f->Value() : QVariant());
    }
    // Bound separately because the ID belongs to the condition and not to the columns being set.
    q->ParamByName(QStringLiteral("id_bem"))->SetAsFloat(bem);
    return q;
}
