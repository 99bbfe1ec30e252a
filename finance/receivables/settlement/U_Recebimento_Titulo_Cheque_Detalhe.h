#pragma once
// TF_Recebimento_Titulo_Cheque_Detalhe ("Detalhe Recebimento Cheque"): one cheque of the cheque
// settlement, typed or read from the cheque reader (the CMC-7 line: bank, agency, cheque number and
// account). The reader is the station's serial reader of VELDA_PCP.PARAMETRO_BALANCA.

#include "core/C_DetailGrid2.h"
#include "platform/data/DataSource.h"

class TF_Recebimento_Titulo_Cheque;

namespace ui {
class DBEdit;
class DBText;
class Label;
class Panel;
class SpeedButton;
class TComDataPacket;
class TComPort;
}  // namespace ui

class TF_Recebimento_Titulo_Cheque_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(TF_Recebimento_Titulo_Cheque* owner);
    ~TF_Recebimento_Titulo_Cheque_Detalhe() override;
    QString ClassName() const override { return QStringLiteral("TF_Recebimento_Titulo_Cheque_Detalhe"); }

    bool mostra_valor = false;  // propose the lines' total as the value of the cheque added
    int utiliza_leitor_cheque = 0;
    QString Tipo_Leitor;

    data::DataSource DS_Cheque;
    ui::DBEdit* DBEdit_Banco;
    ui::SpeedButton* b_banco;
    ui::DBText* DBText_Banco;
    ui::DBEdit* DBEdit_Agencia;
    ui::DBEdit* DBEdit_Conta;
    ui::DBEdit* DBEdit_Cheque;
    ui::DBEdit* DBEdit_Valor;
    ui::DBEdit* DBEdit_Portador;
    ui::DBEdit* DBEdit_Especie;
    ui::SpeedButton* B_Especie;
    ui::DBText* DBText_Especie;
    ui::DBEdit* DBEdit_CodigoBarra;
    ui::SpeedButton* B_CodigoBarra;
    ui::DBEdit* DBEdit_VencimentoOriginal;
    ui::DBEdit* DBEdit_Vencimento;
    ui::DBText* DBText_Cliente;
    ui::Label* Label_NomeCliente;
    ui::Label* Label_Empenho;
    ui::DBText* DBText_Empenho;
    ui::DBText* DBText_DescricaoEmpenho;
    ui::SpeedButton* B_Porta;
    ui::Panel* Leitor;  // the status light
    ui::TComPort* ComPort1;
    ui::TComDataPacket* ComDataPacket1;

    void FormShow(ui::Component& sender) override;
    void Grava() override;
    void B_GravaClick(ui::Component& sender) override;
    void B_NovoClick(ui::Component& sender) override;
    void FormClose(ui::Component& sender, ui::TCloseAction& action) override;
    void ConfiguraLeitor();
    // A packet of the reader, or the typed code: fills bank, agency, cheque, account and code.
    void LeCheque(const QString& texto);
    void B_PortaClick();
    void B_CodigoBarraClick();
    bool CodigoBarraExit();
    void BancoExit();
    void PesquisaBanco();
    void EspecieExit();
    void PesquisaEspecie();
    bool VencimentoOriginalExit();
    void VencimentoExit();
    void AtualizaLuz();

  private:
    TF_Recebimento_Titulo_Cheque* dialogo;
    bool aberto = false;  // packets are read while the detail is shown
};
