#pragma once
// TF_Consultar_Eventos_NFe ("Consultar Eventos NF-e"): the events registered for one NF-e. "&Localizar"
// fetches them from the document manager or, for a company of the component, from the authority,
// and stores the ones not stored yet; "&Baixar XML" writes the marked events' XML into a folder.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "platform/net/Http.h"
#include "platform/ui/Form.h"

namespace data {
class DataSource;
class Query;
}  // namespace data
namespace ui {
class DBGrid;
class GroupBox;
class Panel;
class SpeedButton;
class ToolBar;
}  // namespace ui

// One event of the authority's situation reply.
struct TRecEvento {
    QString evento;        // kind as text
    QString codigoEvento;  // event code (110110...)
    QString protocolo;
    QString situacao;  // status code
    QString retorno;   // reason
    QString data;      // registration moment, "dd/mm/yyyy hh:mm:ss"
};
using TAEventos = std::vector<TRecEvento>;
struct TRetEventos {
    TAEventos Eventos;
    QStringList Xml;  // the whole reply
};

// The kind of an event code: 110110 "Carta de Correção", 110111 "Cancelamento", 110112
// "Encerramento", any other "". A code that is not a number raises the conversion error.
QString DescricaoTipoEvento(const QString& codigo);
// The events of a situation reply; status 656 of the reply raises "656 - Consumo Indevido".
TRetEventos LeRetornoEventosConsulta(const QString& xml);

// The notes ConsultaEventosNFe was called with since the last clearing (tests clear it).
std::vector<double>& ChamadasConsultaEventosNFe();

class TF_Consultar_Eventos_NFe : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_Consultar_Eventos_NFe(ui::Component* owner);
    ~TF_Consultar_Eventos_NFe() override;
    QString ClassName() const override { return QStringLiteral("TF_Consultar_Eventos_NFe"); }

    data::Query* Q_NFe;
    data::Query* Q_Eventos;
    data::Query* Q_ParametrosEDoc;
    data::DataSource* DS_NFe;
    data::DataSource* DS_Eventos;
    ui::ToolBar* ToolBar1;
    ui::SpeedButton* B_Visualiza;
    ui::SpeedButton* B_Imprime;
    ui::SpeedButton* B_Exportar;
    ui::Panel* pnlNota;
    ui::Panel* pnlEventos;
    ui::GroupBox* GroupBoxEventos;
    ui::DBGrid* cxGridEventos;
    ui::SpeedButton* btnMarcaTodos;
    ui::SpeedButton* btnDesmarcaTodos;
    ui::SpeedButton* btnInverte;

    QString ServerURL;
    QString CabecalhoCookie;  // the login, never logged
    net::HttpClient IdHTTP1;
    int TempoLimiteMs = 60000;

    void ConsultaEventosNFe(double id_nota_fiscal);
    void B_VisualizaClick(ui::Component& sender);
    void B_ImprimeClick(ui::Component& sender);
    void B_ExportarClick(ui::Component& sender);
    void LocalizarEventosManager();
    void LocalizarEventosComponente();
    void MarcaTodosEventos(int valor);
    void InverteSelecaoEventos();

  private:
    bool CarregaParametrosServidor();
    void AbreEventos();
    std::unique_ptr<data::Query> qNFe_, qEventos_, qParametros_;
    std::unique_ptr<data::DataSource> dsNFe_, dsEventos_;
};
