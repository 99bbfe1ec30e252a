#pragma once
// The expression filter builder of the generation 2 lists (TF_EntryGrid2): the user composes a
// condition with field and operator buttons (values typed into the prompts are bound as parameters
// :FILTRO_n, never written into the text) or types it, picks an ordering, and gets the list's
// initial SQL wrapped as "SELECT * FROM ( ... ) X where (...)". The condition must be a condition of
// that read-only select: anything else (a second statement, a comment, an unbalanced parenthesis,
// something that writes) is refused as invalid criteria.
//
//     auto* f = new TF_FiltroGlobal(lista);
//     f->SQL_MAINTABLE = SQL_INICIAL_Filtro;
//     f->MemoWhere->SetText(ULTIMO_CRITERIO_Filtro);
//     f->CONDICAO_EXTRA = condicao;
//     f->ListFieldOrderSelect->SetItems(...);          // from the remembered comma text
//     QString sql = f->Filtro(MainTableFiltro, false);   // then ParametersCount / ParametersValues

#include <QVariantList>
#include <memory>
#include <vector>

#include "core/C_Filter.h"
#include "core/U_FiltroGlobal2.h"
#include "platform/data/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

// True when the text can only stand as a condition: no ";", no comment, parentheses balanced and
// never closed beyond the condition, quotes closed.
bool CondicaoFechada(const QString& condicao);

// The comma text of the ordering list with each "FIELD desc" item read as "FIELD" desc.
QString OrdemDaLista(const QStringList& itens);

class TF_FiltroGlobal : public TFilter {
    Q_OBJECT
public:
    explicit TF_FiltroGlobal(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_FiltroGlobal"));
    ~TF_FiltroGlobal() override;
    QString ClassName() const override { return QStringLiteral("TF_FiltroGlobal"); }

    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheet1;
    ui::Label* Label1;
    ui::ListBox* ListFieldWhere;
    ui::Label* Label2;
    ui::Memo* MemoWhere;
    ui::Button* B_Limpar;
    ui::Button* B_Restaurar;
    ui::GroupBox* GroupBox1;
    ui::SpeedButton* B_Igual;
    ui::SpeedButton* B_Diferente;
    ui::SpeedButton* B_Menor;
    ui::SpeedButton* B_Maior;
    ui::SpeedButton* B_MenorIgual;
    ui::SpeedButton* B_MaiorIgual;
    ui::SpeedButton* B_Iniciado;
    ui::SpeedButton* B_Contendo;
    ui::SpeedButton* B_Finalizado;
    ui::SpeedButton* B_Periodo;
    ui::SpeedButton* B_E;
    ui::SpeedButton* B_OU;
    ui::SpeedButton* B_AbreParenteses;
    ui::SpeedButton* B_FechaParenteses;
    ui::TabSheet* TabSheet2;
    ui::Label* Label3;
    ui::ListBox* ListFieldOrder;
    ui::Label* Label4;
    ui::ListBox* ListFieldOrderSelect;
    ui::Button* B_Adiciona;
    ui::Button* B_Remove;
    ui::CheckBox* ckDesc;
    data::Query* Query1;

    QString SQL_MAINTABLE;
    QString CONDICAO_EXTRA;
    data::Query* MTable = nullptr;
    int ParametersCount = 0;
    // One row per parameter of the returned text: {value, name, data type code}.
    QList<QVariantList> ParametersValues;
    // Parameters of CONDICAO_EXTRA that the list's query does not have yet; set before Filtro.
    QList<ParametroFiltro> ParametrosExtra;
    QString StrWhere;
    QString ResultCommand;

    // The SQL text the list should use; Cancel gives the query's current text.
    QString Filtro(data::Query* MainTable, bool Oculto);

    void B_OKClick(ui::Component& sender) override;
    void B_CancelaClick(ui::Component& sender) override;
    void AdicionaOrdem();
    void RemoveOrdem();

private:
    void Comparacao(const QString& operador, const QString& pergunta);
    void Semelhante(int tipo, const QString& pergunta);  // 0 starts, 1 contains, 2 ends
    void Periodo();
    QString NovoParametro(const QVariant& valor, data::TFieldType tipo);
    QString CampoSelecionado() const;
    void Acrescenta(const QString& texto);
    bool MontaResultado();

    std::vector<ParametroFiltro> parametros_;  // the query's and the prompts'
    std::unique_ptr<data::Query> query1_;
};
