#pragma once
// TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo ("Detalhes da Distribuição Financeira"): one cost
// line of an incoming item, edited on the item screen's Q_Objeto_Custo_Empenho (its defaults and post
// checks are the item screen's). The dialog owns the field rules: the commitment (the ledger account in
// the unified chart or for an item applied directly), the cost object the account and the user allow,
// the fixed asset, the fuel data and the service order the entry category asks for, and the layout
// those choices give the dialog.

#include <QVariant>

#include "core/C_DetailGrid2.h"
#include "platform/data/Query.h"

namespace ui {
class DBEdit;
class DBText;
class GroupBox;
class Label;
class SpeedButton;
}  // namespace ui
class TF_Nota_Entrada_Detalhe_Item_Novo;

class TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo(ui::Component* owner,
                                                           TF_Nota_Entrada_Detalhe_Item_Novo* item);
    ~TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo() override;
    QString ClassName() const override {
        return QStringLiteral("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo");
    }

    ui::DBEdit* DBEdit3;      // "Valor"
    ui::GroupBox* GroupBox1;  // "Destino"
    ui::Label* Label2;
    ui::DBEdit* DBEdit2;  // "Conta Contábil"
    ui::SpeedButton* b_empenho;
    ui::DBText* DBText2;
    ui::Label* Label4;
    ui::DBEdit* DBEdit4;  // "Bem"
    ui::SpeedButton* b_equipamento;
    ui::DBText* DBText4;
    ui::Label* Label1;
    ui::DBEdit* DBEdit1;  // "Objeto Custo"
    ui::SpeedButton* b_objeto_custo;
    ui::DBText* DBText1;
    ui::GroupBox* gbFrotas;
    ui::DBEdit* edtQuantidadeComb;
    ui::DBEdit* edtKMAtual;
    ui::GroupBox* gbManutencaoIndustrial;
    ui::DBEdit* DBEditNROS;
    ui::SpeedButton* b_pesquisaOrdemServicoFrotas;
    ui::DBEdit* DBEditQTOS;
    ui::GroupBox* gbOrdemServicoFrotas;
    ui::DBEdit* DBEdit6;
    ui::SpeedButton* b_OrdemServicoFrotas;
    ui::DBEdit* DBEdit5;
    ui::DBText* DBTextDistribuido;
    ui::DBText* DBTextADistribuir;

    // The account data of a commitment for the note's company (first row used).
    data::Query Q_ContaContabil;
    // The note's entry category: INFORMAR_EQUIPAMENTO, EXIGE_OS_MNT_APLICACAO_DIRETA,
    // TIPO_OS_APLICACAO_DIRETA.
    data::Query Q_INFORMAR_EQUIPAMENTO;
    // The cost object of an asset.
    data::Query Q_ObjCusto;
    int plano_contas_unificado = 0;

    // Reloads Q_ContaContabil for the commitment and fixes, clears or unlocks the line's cost object.
    void verifica_conta_contabil(double codigoEmpenho);
    void Atualiza_Valores();
    // Unified chart: the commitment is an active financial one of an expense group whose code is a last-level
    // account of the note's company, as the note's reference kind allows.
    bool ContaContabilValida(const QVariant& codigoEmpenho);

    void FormShow(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void b_empenhoClick();
    void DBEdit2Exit();
    void b_objeto_custoClick();
    void DBEdit1Exit();
    void b_equipamentoClick();
    void DBEdit4Exit();
    void b_pesquisaOrdemServicoFrotasClick();
    void DBEditNROSExit();
    void b_OrdemServicoFrotasClick();
    void DBEdit6Exit();
    void ValorExit();

  private:
    enum class Variante { AplicacaoDireta, Unificado, Separado };
    Variante VarianteEmpenho() const;
    // The commitments of a variant, for the lookup (word search) or for one typed code.
    QString SqlEmpenho(Variante v, bool pesquisa) const;
    // The cost objects the line may take, for the lookup or for one typed code.
    QString SqlObjetoCusto(bool pesquisa) const;
    void BindNota(data::Query& q) const;
    data::Query& Linha();
    data::Field* Campo(const char* nome);
    QVariant Nota() const;
    QVariant Empresa() const;
    int Referenciada() const;
    void Edita();
    TF_Nota_Entrada_Detalhe_Item_Novo* item_;
};

extern TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo*
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo;
