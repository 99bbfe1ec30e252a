#pragma once
// TF_Nota_Entrada_Detalhe_Novo ("Detalhes Nota Entrada"): the screen on which one incoming invoice is
// typed and closed. It has no header dataset of its own: its MainTable is the register's Q_Nota_Entrada
// and its header controls bind to F_Nota_Entrada_Novo->DS_Nota_Entrada. Here: the header controls and
// state the register's save rules use, the key's NF-e situation, the check and close of a note.

#include <QString>
#include <functional>

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"
#include "platform/data/Query.h"

namespace ui {
class Label;
class DBEdit;
class DBDateEdit;
class DBText;
class Image;
class PageControl;
class TabSheet;
}  // namespace ui

class TF_Nota_Entrada_Detalhe_Novo : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Nota_Entrada_Detalhe_Novo(ui::Component* owner = nullptr);
    ~TF_Nota_Entrada_Detalhe_Novo() override;
    QString ClassName() const override { return QStringLiteral("TF_Nota_Entrada_Detalhe_Novo"); }

    data::Query Q_Item_Entrada;
    data::Query qryOrdCompAnimais;
    data::Query Q_ContaContabil;
    data::Query Q_NumeroNFe;
    // The register's data source the header controls are bound to (the register's own one when it
    // exists).
    data::DataSource DS_MainTable;

    ui::PageControl* PageControl1;
    ui::TabSheet* TabSheetItens;
    ui::Label* Label5;
    ui::DBEdit* DBEdit5;
    ui::SpeedButton* b_empresa;
    ui::Label* Label1;
    ui::DBEdit* DBEdit1;
    ui::DBEdit* DBEdtCNPJPessoa;
    ui::DBText* DBText1;
    ui::Label* Label3;
    ui::DBEdit* DBEdit3;
    ui::Label* LabelModelo;
    ui::DBEdit* DBEdtModeloDocumento;
    ui::Label* Label28;
    ui::DBEdit* DBEdit28;
    ui::SpeedButton* b_categoria;
    ui::Label* LabelEntrada;
    ui::DBDateEdit* DBDateEdit1;
    ui::Label* LabelEmissao;
    ui::DBDateEdit* dbDataEmissao;
    ui::Label* LabelChave;
    ui::DBEdit* DBEdit_ChaveAcessoNFe;
    ui::Image* imgChaveValidaSefaz;
    ui::SpeedButton* b_conferir_nota;

    // The key's last known situation at the tax authority: "N" while nothing is known.
    QString ErroChaveAcessoSefaz = QStringLiteral("N");
    int vNFE_Produtor_Rural = 0;
    int plano_contas_unificado = 0;
    int contrato_despesa = 0;
    bool valida_ordem_compra_animais = false;
    bool validar_emissao_compra = false;
    // The due-date operation in progress ("Adiciona", "AdicionaImpostoRetido") and the due date to propose
    // to the payable title (empty: none).
    QString flag;
    QString InsereDataVencimentoTitulo;
    int solicita_boletim_ocorrencia = 0;
    double SequenceNotaEntradaImportacao = 0;

    // A check a test puts in the way of the close ("&Fechar Nota"); none by default.
    static std::function<void(double sequencialNotaEntrada)> VerificacaoFechamento;

    // Checks and closes the note (SITUACAO "F"): the one just imported while NotaRecemImportada is set,
    // else the note in MainTable. Raises on any refusal.
    void b_conferir_notaClick(ui::Component& sender);
    // Supplier fields for an ordinary note, the client's for a return (Devolucao = 1).
    void HabilitaFornecedorOuCliente(int Devolucao);
    // Loads the accounting account of the note's CODIGO_EMPENHO into Q_ContaContabil.
    void verifica_conta_contabil();
    // SITUACAO of the NF-e row the note is linked to; "D" when there is none.
    QString retornaSituacaoNfe(double sequencialNotaEntrada);
    // The key edit is open (white) for a note the company does not print whose model is electronic.
    void ExibeChaveAcesso();
};

extern TF_Nota_Entrada_Detalhe_Novo* F_Nota_Entrada_Detalhe_Novo;
