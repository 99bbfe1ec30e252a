#pragma once
// The electronic-document back-end factory: screens that hand notes, loading lists, CT-e, MDF-e or
// trips to the manager ask CriaGerenciadorEDoc for the company's back end and get IImplementsEdoc,
// the document-manager screen TF_eDoc when the company's MENSAGEIRO is exactly "M", otherwise the
// component back end TF_eDoc_Nativo with its three components configured.
//
//   InsereClausulaIn(14, romaneio);
//   IImplementsEdoc* edoc = CriaGerenciadorEDoc(0, empresa);   // owned by the application object
//   edoc->gerenciarRomaneio();                                 // modal; clears key 14 afterwards

#include <QString>
#include <QStringList>
#include <cstdint>

namespace data {
class Query;
}
namespace ui {
class Component;
}
namespace edocs {
class TspdNFe;
class TspdCTe;
class TspdMDFe;
}  // namespace edocs

// The note of a send batch and the answer of gerenciarNFe.
struct TNFe {
    int id_nota = 0;
    QStringList NFe;  // TX2 lines
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

// Both back ends. The screen is owned by the application object: dropping the interface frees nothing.
class IImplementsEdoc {
  public:
    virtual ~IImplementsEdoc() = default;
    virtual void parametroControleDataFaturamento(int pParametroDataFaturamento, const QString& pDataFaturamento,
                                                  int pCodigoEmpresa) = 0;
    virtual void gerenciarRomaneio() = 0;
    virtual void gerenciarCTe() = 0;
    virtual void gerenciarMDFe() = 0;
    virtual void gerenciarViagem() = 0;
    virtual void gerenciarNFSe(int id_nota_fiscal) = 0;
    virtual void gerenciarOrdemCompra(int id_ordem_compra) = 0;
    virtual TNFe gerenciarNFe(int id_nota_fiscal) = 0;
    virtual void fncSetIdentificador(const QString& pIdentificador) = 0;
    virtual void fncSetEmitenteCTe(double pEmitente) = 0;
    virtual data::Query* selecionarNFe() = 0;
    virtual data::Query* selecionarCTe() = 0;
};

// The two correction-letter screens of the fiscal-notes register (document-manager service and NF-e
// component back ends), in slot order.
class IImplementsCCe {
  public:
    virtual ~IImplementsCCe() = default;
    // Shows the letters of the note modally; qtdeCCe gets the note's number of letters when it closes.
    virtual void gerenciarCCE(int id_nota_fiscal, std::int16_t& qtdeCCe) = 0;
    virtual void enviarCCE(ui::Component* Sender) = 0;
    // A CT-e's letter: nothing in either back end.
    virtual void enviarCCE(double idCTeCCe, QString& vMensagem, bool& vErro) = 0;
    virtual void EnviarXMLCCeDestinatario(bool reenviandoEmail) = 0;
    virtual void SetParametroMensageiro(const QString& vparam) = 0;
};

// The parameter set of the last company loaded. The certificate password is not kept here: the
// component set-up reads it from the company's row and hands it straight to the component.
struct TParametrosEDoc {
    double codigo_empresa = 0;
    QString MENSAGEIRO;
    QString CNPJ;
    QString UF;
    QString CaminhoCertificado;
    QString arquivo_logo;
};
extern TParametrosEDoc ParametrosEDoc;

void CarregaParametrosEDoc(double CodigoEmpresa);
// Cleared when the plug-in is unloaded.
void LimpaParametrosEDoc();
QString RetornaMensageiroEmpresa(int CodigoEmpresa);
IImplementsEdoc* CriaGerenciadorEDoc(std::uint8_t TipoDocumento, double CodigoEmpresa);

// Stand-alone components for a company; the caller owns them.
edocs::TspdNFe* CriaComponenteNFe(int CodigoEmpresa);
edocs::TspdCTe* CriaComponenteCTe(int CodigoEmpresa);
// From "nfeConfig.ini", "cteConfig.ini" or "mdfeConfig.ini" in the host program's folder and the
// parameter set; without the file the component keeps its defaults.
void ConfiguraComponenteNFe(edocs::TspdNFe& componente);
void ConfiguraComponenteCTe(edocs::TspdCTe& componente);
void ConfiguraComponenteMDFe(edocs::TspdMDFe& componente);

// The state's UTC offset text; empty when the state is unknown.
QString RetornaFusoHorarioUF(const QString& UF);
// The offset of the company's state (its row's, else the state's own, rtl::FusoDaUF): the clock the
// company's documents and events are written in.
QString FusoHorarioEmpresa(int CodigoEmpresa);
