#pragma once
// TF_CertificadoInspecaoAvulsa: "Certificado Inspeção Avulsa", the host's screen of a certificate or
// guide typed by hand, without orders: the products the clerk typed (VELDA_VEN.TEMP_CERTIFICADO_AVULSA)
// and the closing block's data. Printing opens the job on RDprint1, hands the configured layout's name to
// the host (which calls the plug-in's export with the address of its screen variable) and closes it.

#include <QString>
#include <functional>
#include <memory>

#include "platform/ui/Form.h"

namespace data {
class Database;
class DataSource;
class Query;
}  // namespace data
namespace textprint {
class TRDprint;
}
namespace ui {
class Button;
class DBGrid;
class Edit;
class Label;
class Memo;
class RadioGroup;
}  // namespace ui

class TF_CertificadoInspecaoAvulsa : public ui::Form {
    Q_OBJECT
  public:
    TF_CertificadoInspecaoAvulsa(ui::Component* owner, data::Database* db);
    ~TF_CertificadoInspecaoAvulsa() override;
    QString ClassName() const override { return QStringLiteral("TF_CertificadoInspecaoAvulsa"); }

    std::unique_ptr<data::Query> Q_Certificado_Avulsa;
    std::unique_ptr<data::Query> Q_Empresa;
    std::unique_ptr<data::DataSource> DS_Certificado_Avulsa;
    textprint::TRDprint* RDprint1;

    ui::DBGrid* DBGrid1;  // the typed products
    ui::RadioGroup* rgTipoDocumento;
    ui::Label* Label8;
    ui::Edit* Edit8;  // "Nota Fiscal Nº"
    ui::Label* Label9;
    ui::Edit* Edit9;  // "Série"
    ui::Label* Label10;
    ui::Edit* Edit10;  // "Graus"
    ui::Edit* Edit11;
    ui::Label* Label12;
    ui::Edit* Edit12;  // "Ponto de Embarque:"
    ui::Label* Label13;
    ui::Edit* Edit13;  // "Remetente:"
    ui::Label* Label2;
    ui::Edit* Edit2;  // "Consignatário:"
    ui::Button* B_Consignatario;
    ui::Label* Label14;
    ui::Edit* Edit14;  // "Estabelecimento de Origem:"
    ui::Label* Label15;
    ui::Edit* Edit15;  // "Embarcador:"
    ui::Label* Label3;
    ui::Edit* Edit3;  // "Meio de Transporte:"
    ui::Label* Label4;
    ui::Edit* Edit4;  // "Destino:"
    ui::Label* Label5;
    ui::Edit* Edit5;  // "Hora de Lacração do veículo:"
    ui::Label* Label6;
    ui::Edit* Edit6;  // "Nº dop Lacre:"
    ui::Label* Label7;
    ui::Edit* Edit7;  // "Quantidade de via(s):"
    ui::Label* Label1;
    ui::Memo* Memo1;  // "Observação"
    ui::Button* B_Imprime;

    std::function<void(const QString& exportacao)> ExecutaExportacao;
    // The typed products again, and the print button's work.
    void AtualizaProdutos();
    void Imprime();

  private:
    data::Database* db_;
};
