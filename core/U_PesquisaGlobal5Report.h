#pragma once
// The report lookup dialog (global F_PesquisaGlobal5Report): the generation 5 search plus an
// active/inactive filter and, when asked, multiple selection through the caller's SEL column.
//
//     F_PesquisaGlobal5Report->parametrosPesquisa.Sql = "SELECT 0 SEL, CODIGO, NOME, ATIVO FROM T";
//     F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//     std::unique_ptr<QStringList> codigos = F_PesquisaGlobal5Report->Open();   // null: cancelled

#include <QStringList>
#include <memory>

#include "core/U_Pesquisa.h"

struct TParametrosPesquisa {
    QString Sql;
    QVariant ResultField = 1;
    QVariant DefaultField = 2;
    QVariant DefaultOperator = 3;
    QString nomeCampoAtivo;
    pgStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = false;
    void Reset() { *this = TParametrosPesquisa(); }
};

class TF_PesquisaGlobal5Report : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(ui::Component* owner = nullptr,
                                      const QString& name = QStringLiteral("F_PesquisaGlobal5Report"));
    ~TF_PesquisaGlobal5Report() override;
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal5Report"); }

    ui::SpeedButton* B_Localiza;
    ui::Panel* pnlMultiplasSelecao;
    ui::Button* btnSelecionarTodos;
    ui::Button* btnDesmarcarTodos;
    ui::Button* btnInverterSelecao;
    ui::Panel* pnlAtivo;
    ui::CheckBox* chkAtivos;
    ui::CheckBox* chkInativos;
    ui::DBGridColumn* grdColunSelecionado;
    ui::DBGridColumn* grdAtivo;
    ui::DBGridColumn* grdColunas[10];

    TParametrosPesquisa parametrosPesquisa;

    QStringList Operadores() const override;
    // The chosen values as texts (the caller owns the list), or null when the user cancels or the
    // dialog fails.
    std::unique_ptr<QStringList> Open();

    void PesquisaClick(ui::Component& sender) override { B_LocalizaClick(sender); }
    virtual void B_LocalizaClick(ui::Component& sender);
    virtual void B_SairClick(ui::Component& sender);
    void B_CancelaClick(ui::Component& sender) override { B_SairClick(sender); }
    void FormShow(ui::Component& sender);
    void DBGrid1DblClickReport(ui::Component& sender);
    void btnSelecionarTodosClick(ui::Component& sender);
    void btnDesmarcarTodosClick(ui::Component& sender);
    void btnInverterSelecaoClick(ui::Component& sender);
    void DBGrid1DrawColumnCell(ui::DBGridDrawArgs& args);

private:
    QStringList LinhasBase() const;
    void MarcaLinhas(const std::function<int(int)>& novoValor);
    std::unique_ptr<data::UpdateSQL> updSelecao_;
};

extern TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report;
