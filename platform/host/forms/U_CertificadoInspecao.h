#pragma once
// TF_CertificadoInspecao: the host's certificate screen. The clerk picks the company, the loading list's
// orders, the document kind and the typed data; printing puts the chosen orders into VELDA.CLAUSULA_IN
// key 0, opens the report rows, reads the configured layout's name and, when it is one of the
// certificate exports, opens the job on the layout's printer, hands the name to the host (which calls the
// plug-in's export with the address of its screen variable) and closes the job.
//
// The plug-ins' layouts read the components and fields below directly.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/ui/Form.h"

namespace data {
class Database;
class DataSource;
class Query;
class UpdateSQL;
}  // namespace data
namespace textprint {
class TRDprint;
}
namespace ui {
class Button;
class CheckBox;
class DateEdit;
class DBGrid;
class DBMemo;
class Edit;
class GroupBox;
class Label;
class Memo;
class NumEdit;
class RadioGroup;
class TimeEdit;
}  // namespace ui

class TF_CertificadoInspecao : public ui::Form {
    Q_OBJECT
  public:
    // db: the session the screen's queries run on; romaneio: the loading list whose orders it lists.
    TF_CertificadoInspecao(ui::Component* owner, data::Database* db, double romaneio);
    ~TF_CertificadoInspecao() override;
    QString ClassName() const override { return QStringLiteral("TF_CertificadoInspecao"); }

    enum { kGuiaTransito = 0, kCertificadoSanitario = 1, kCertificadoAdicional = 2 };

    std::unique_ptr<data::Query> Q_Empresa;
    std::unique_ptr<data::Query> Q_Relatorio;
    std::unique_ptr<data::Query> Q_Pedidos;
    std::unique_ptr<data::Query> Q_Verifica_Imprime_Dados;
    std::unique_ptr<data::Query> Q_SIF;
    std::unique_ptr<data::Query> Q_Paramentros_Impressao;
    std::unique_ptr<data::UpdateSQL> UPD_Pedidos;  // the order's certificate observation
    std::unique_ptr<data::DataSource> DS_Empresa;
    std::unique_ptr<data::DataSource> DS_Pedidos;
    textprint::TRDprint* RDprint1;
    textprint::TRDprint* RDprint2;

    ui::Label* LblEmpresa;
    ui::DBGrid* DBGrid1;  // companies
    ui::Label* LblPedidos;
    ui::DBGrid* DBGrid2;  // the loading list's orders, several selected
    ui::RadioGroup* rgTipoDocumento;
    ui::Label* LblNumero;
    ui::NumEdit* edNumeroDocumento;
    ui::Label* LblSerie;
    ui::Edit* edSerie;
    ui::Label* LblGraus;
    ui::Edit* edGrau1;
    ui::Edit* edGrau2;
    ui::Label* LblVias;
    ui::NumEdit* edVias;
    ui::Label* LblHoraLacre;
    ui::TimeEdit* edHoraLacre;
    ui::Label* LblSIF;
    ui::Edit* EdtSIF;
    ui::Label* LblNotas;
    ui::Edit* edit_notas;
    ui::Label* LblDataEmissao;
    ui::DateEdit* edit_data_emissao;
    ui::Label* LblConsignatario;
    ui::Edit* edit_consignatario;
    ui::Label* LblDestino;
    ui::Edit* edit_destino;
    ui::Label* LblRemetente;
    ui::Edit* edit_remetente;
    ui::Label* LblEmbarcador;
    ui::Edit* edit_embarcador;
    ui::CheckBox* CheckBox1;  // "Imprime Data de Validade"
    ui::CheckBox* CheckBox2;  // "Com Desdobramento de Transferência"
    ui::GroupBox* gbTransferencia;
    ui::Label* LblPontoEmbarque;
    ui::Edit* edtPontoEmbarque;
    ui::Label* LblMarca;
    ui::Edit* edtMarca;
    ui::Label* LblEstabelecimentoOrigem;
    ui::Edit* edtEstabelecimentoOrigem;
    ui::Label* LblRemetenteTransf;
    ui::Edit* edtRemetente;
    ui::Label* LblEmbarcadorTransf;
    ui::Edit* edtEmbarcador;
    ui::Label* LblObsCertificado;
    ui::DBMemo* DBMemo1;
    ui::Label* LblObsCorpo;
    ui::Memo* Memo1;  // "Observações Corpo"
    ui::Label* LblObsGeral;
    ui::Edit* edObsGeral;
    ui::Button* B_Imprime;

    // What the layouts read and write while they print.
    int Col = 0;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    QString Consignatario_Ini;
    QString Consignatario_Fim;
    QString Destino_Ini;
    QString Destino_Fim;
    double Total_Quantidade = 0;
    double Total_Peso = 0;
    QString Consignatario_Inicial;
    QString Destino_Inicial;
    double Total_Formulario_Qtde = 0;
    double Total_Formulario_Peso = 0;
    int Numero_Documento = 0;
    int Quantidade_Selecionada = 0;
    int Variante_Layout = 0;

    // The certificate and guide exports the host knows, and those that print on RDprint2.
    static const QStringList& ExportacoesCertificado();
    static bool ImprimeNaSegunda(const QString& exportacao);
    // The layouts whose forms reach past the stored page (they get a page of 57 lines, 155 columns).
    static bool FormularioLongo(const QString& exportacao);

    // Calls the export of the given name (the host's dispatch); set by the host, or by a test.
    std::function<void(const QString& exportacao)> ExecutaExportacao;
    // The message shown when the configured name is not a certificate export.
    static QString MensagemSemLayout();

    // The print button's work (see the head of the file); the orders' observations typed in DBMemo1
    // are saved first. Raises what the layout raised, after discarding its job.
    void Imprime();
    // The company's parameters into the edits.
    void CarregaParametros();
    // The host's session company chosen in the list (when the user may work for it).
    void PosicionaEmpresa(double empresa);

  private:
    data::Database* db_;
};
