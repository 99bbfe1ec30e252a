/*
 * Chooses and configures the back end that handles a company's electronic documents. Loading a
 * company fills the global ParametrosEDoc, and the component set-up functions read that global
 * instead of taking a company, so CarregaParametrosEDoc has to run first for the right one. The
 * factory and the two stand-alone creators do this themselves. The time-zone functions and
 * RetornaMensageiroEmpresa query the database directly and leave the global alone.
 */
#include "edoc/factory/U_GerenciadorEDoc.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

#include "core/U_Biblioteca.h"
#include "core/U_ConfiguracaoInstalacao.h"
#include "core/U_DataModule_Library.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/nativo/U_eDoc_Nativo.h"
#include "platform/data/Query.h"
#include "platform/edocs/TspdCTe.h"
#include "platform/edocs/TspdNFe.h"
#include "platform/rtl/FusoHorario.h"
#include "platform/ui/Application.h"

// One set shared by the whole library: loading another company changes what every later component
// set-up uses.
TParametrosEDoc ParametrosEDoc;

namespace {

// The parameter set lives until the plug-in's LibExit.
const bool limpaNaSaida = (AoSairDaBiblioteca(LimpaParametrosEDoc), true);

// The inner join needs both the parameter row and the company row; if either is missing the query
// comes back empty.
const char* const kSqlParametrosEDoc =
    "SELECT P.MENSAGEIRO, E.CGC, E.UF, P.CAMINHO_CERTIFICADO, P.ARQUIVO_LOGO "
    "FROM VELDA_NFE.PARAMETROS P JOIN VELDA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA "
    "LEFT JOIN VELDA_MAT.ESTADO U ON U.UF = E.UF "
    "WHERE P.CODIGO_EMPRESA = :EMPRESA";

// Returns the query already open, owned by the caller. The result may be empty, so test IsEmpty
// before reading a field.
std::unique_ptr<data::Query> AbreParametros(double empresa) {
    auto Q = std::make_unique<data::Query>(&Data_Base());
    Q->SQL().Add(QString::fromLatin1(kSqlParametrosEDoc));
    Q->ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    Q->Open();
    return Q;
}

// The certificate password, read where it is kept when a component needs it; never held elsewhere.
QString SenhaCertificado(double empresa) {
    // Reached only once a component's ini file has been found, so one CriaGerenciadorEDoc call
    // runs this query at most three times.
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT SENHA_CERTIFICADO FROM VELDA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"));
    Q.ParamByName(QStringLiteral("EMPRESA"))->SetAsFloat(empresa);
    Q.Open();
    return Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("SENHA_CERTIFICADO"))->AsString();
}

QString ArquivoConfiguracao(const char* nome) {
    return QDir(PastaProgramaHost()).filePath(QString::fromLatin1(nome));
}

// Shared by the three component types, which need only have the same member names. False means the
// ini file is missing and the component was not touched here, so callers skip the logo too.
template <class C>
bool ConfiguraComum(C& componente, const char* arquivo) {
    const QString ini = ArquivoConfiguracao(arquivo);
    if (!QFileInfo::exists(ini)) return false;
    componente.AtualizarArquivoServidores = false;
    componente.LoadConfig(ini);
    // Set after LoadConfig, so the company's values replace whatever the ini file put in these
    // fields.
    componente.CNPJ = ParametrosEDoc.CNPJ;
    componente.UF = ParametrosEDoc.UF;
    componente.CaminhoCertificado = ParametrosEDoc.CaminhoCertificado;
    componente.SenhaCertificado = SenhaCertificado(ParametrosEDoc.codigo_empresa);
    return true;
}

}  // namespace

// Fills a local set and assigns it last: a failing query keeps the previous company's set, while a
// company without a row gets blank fields and nothing left over from the one before.
void CarregaParametrosEDoc(double CodigoEmpresa) {
    auto Q = AbreParametros(CodigoEmpresa);
    TParametrosEDoc p;
    p.codigo_empresa = CodigoEmpresa;
    if (!Q->IsEmpty()) {
        p.MENSAGEIRO = Q->FieldByName(QStringLiteral("MENSAGEIRO"))->AsString();
        p.CNPJ = Q->FieldByName(QStringLiteral("CGC"))->AsString();
        p.UF = Q->FieldByName(QStringLiteral("UF"))->AsString();
        p.CaminhoCertificado = Q->FieldByName(QStringLiteral("CAMINHO_CERTIFICADO"))->AsString();
        p.arquivo_logo = Q->FieldByName(QStringLiteral("ARQUIVO_LOGO"))->AsString();
    }
    ParametrosEDoc = p;
}

void LimpaParametrosEDoc() {
    ParametrosEDoc = TParametrosEDoc();
}

QString RetornaMensageiroEmpresa(int CodigoEmpresa) {
    auto Q = AbreParametros(CodigoEmpresa);
    return Q->IsEmpty() ? QString() : Q->FieldByName(QStringLiteral("MENSAGEIRO"))->AsString();
}

// The document type is ignored; only the company's MENSAGEIRO decides. The fractional part of
// CodigoEmpresa is dropped for vCodigoEmpresa.
IImplementsEdoc* CriaGerenciadorEDoc(std::uint8_t, double CodigoEmpresa) {
    CarregaParametrosEDoc(CodigoEmpresa);
    // An exact match: "m", a blank value or a company without parameters goes on to the native
    // back end.
    if (ParametrosEDoc.MENSAGEIRO == QLatin1String("M")) {
        F_eDoc = new TF_eDoc(&ui::Application::Instance());
        RegistraObjetoDaBiblioteca(F_eDoc);
        F_eDoc->vCodigoEmpresa = int(CodigoEmpresa);
        return F_eDoc;
    }
    auto* nativo = new TF_eDoc_Nativo(&ui::Application::Instance());
    RegistraObjetoDaBiblioteca(nativo);
    nativo->vCodigoEmpresa = int(CodigoEmpresa);
    ConfiguraComponenteNFe(nativo->spdNFe);
    ConfiguraComponenteCTe(nativo->spdCTe);
    ConfiguraComponenteMDFe(nativo->spdMDFe);
    return nativo;
}

// The unique_ptr frees the component if loading or configuring raises; release hands it to the
// caller only when it is complete. The call also replaces the shared ParametrosEDoc.
edocs::TspdNFe* CriaComponenteNFe(int CodigoEmpresa) {
    auto componente = std::make_unique<edocs::TspdNFe>();
    CarregaParametrosEDoc(CodigoEmpresa);
    ConfiguraComponenteNFe(*componente);
    return componente.release();
}

edocs::TspdCTe* CriaComponenteCTe(int CodigoEmpresa) {
    auto componente = std::make_unique<edocs::TspdCTe>();
    CarregaParametrosEDoc(CodigoEmpresa);
    ConfiguraComponenteCTe(*componente);
    return componente.release();
}

void ConfiguraComponenteNFe(edocs::TspdNFe& componente) {
    // The published layout schemas the notes are converted and validated with; empty: the installed ones.
    componente.DiretorioEsquemas =
        LeConfiguracaoInstalacao("CORVANA_NFE_ESQUEMAS", QStringLiteral("EDoc"), QStringLiteral("DiretorioEsquemas"));
    // The NFC-e's security code and its id: the installation's secret, only for the QR code's hash.
    componente.IdCSC = LeConfiguracaoInstalacao("CORVANA_NFCE_ID_CSC", QStringLiteral("EDoc"), QStringLiteral("IdCSC"));
    componente.CSC = LeConfiguracaoInstalacao("CORVANA_NFCE_CSC", QStringLiteral("EDoc"), QStringLiteral("CSC"));
    // ConfiguraComum does the set-up as a side effect of this test, so it must stay on the left of
    // the &&.
    if (ConfiguraComum(componente, "nfeConfig.ini") && !ParametrosEDoc.arquivo_logo.isEmpty())
        componente.DanfeSettings.LogotipoEmitente = ParametrosEDoc.arquivo_logo;
}

void ConfiguraComponenteCTe(edocs::TspdCTe& componente) {
    if (ConfiguraComum(componente, "cteConfig.ini") && !ParametrosEDoc.arquivo_logo.isEmpty())
        componente.DacteSettings.LogotipoEmitente = ParametrosEDoc.arquivo_logo;
}

void ConfiguraComponenteMDFe(edocs::TspdMDFe& componente) {
    if (ConfiguraComum(componente, "mdfeConfig.ini") && !ParametrosEDoc.arquivo_logo.isEmpty())
        componente.DamdfeSettings.LogotipoEmitente = ParametrosEDoc.arquivo_logo;
}

// The left join keeps the company's row when its state has no ESTADO row, so UF is still there for
// the FusoDaUF fallback. A blank or all-space offset also falls back.
QString FusoHorarioEmpresa(int CodigoEmpresa) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(
        QStringLiteral("SELECT E.UF, ES.FUSO_HORARIO FROM VELDA_FIS.EMPRESA E LEFT JOIN VELDA_MAT.ESTADO ES "
                       "ON ES.UF = E.UF WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    Q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsInteger(CodigoEmpresa);
    Q.Open();
    const QString fuso =
        Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString().trimmed();
    if (!fuso.isEmpty()) return fuso;
    return rtl::FusoDaUF(Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("UF"))->AsString());
}

// Looks only at the ESTADO row: no fallback and no trimming, unlike FusoHorarioEmpresa.
QString RetornaFusoHorarioUF(const QString& UF) {
    data::Query Q(&Data_Base());
    Q.SQL().Add(QStringLiteral("SELECT FUSO_HORARIO FROM VELDA_MAT.ESTADO WHERE UF = :UF"));
    Q.ParamByName(QStringLiteral("UF"))->SetAsString(UF);
    Q.Open();
    return Q.IsEmpty() ? QString() : Q.FieldByName(QStringLiteral("FUSO_HORARIO"))->AsString();
}
