#pragma once
// The generation 2 lookup dialog (global F_PesquisaGlobal2): the caller's select wrapped between the
// marker lines, a search on one column with the operator list starting at "Contendo".
//
//     QVariant codigo;
//     F_PesquisaGlobal2->Open("SELECT CODIGO, NOME FROM VELDA_VEN.CLIENTE", 1, codigo, pgWordSearch, 1, 2);
//     if (!codigo.isNull()) ...   // Null when the user cancelled

#include <functional>

#include "core/U_Pesquisa.h"

class TF_PesquisaGlobal2 : public TF_PesquisaBase {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(ui::Component* owner = nullptr, const QString& name = QStringLiteral("F_PesquisaGlobal2"));
    QString ClassName() const override { return QStringLiteral("TF_PesquisaGlobal2"); }

    ui::SpeedButton* B_Pesquisa;

    QStringList Operadores() const override;
    // OK: Result := column ResultField (1-based) of the chosen row; otherwise Null. The query is
    // closed afterwards. A select that fails to open reaches the caller.
    void Open(const QString& SQL, int ResultField, QVariant& Result, pgStyle Style, int DefaultOperator,
              int DefaultField);
    // The same on a select with ":name" parameters, given their values.
    void Open(const QString& SQL, const ValoresPesquisa& Valores, int ResultField, QVariant& Result, pgStyle Style,
              int DefaultOperator, int DefaultField);
    // The same with the grid's cells drawn by the caller while the dialog is open (colours by row); the
    // grid draws on its own again afterwards.
    using DesenhoCelula = std::function<void(ui::DBGridDrawArgs& args)>;
    void Open(const QString& SQL, const ValoresPesquisa& Valores, int ResultField, QVariant& Result, pgStyle Style,
              int DefaultOperator, int DefaultField, const DesenhoCelula& Desenho);

    void PesquisaClick(ui::Component& sender) override { B_PesquisaClick(sender); }
    virtual void B_PesquisaClick(ui::Component& sender);
};

extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
