// TF_eDoc for a point-of-sale caller: send a coupon as an NFC-e (or as an NF-e of the coupon), consult,
// resolve and resend it through the document manager, and read the manager's replies into the coupon.

#include "core/U_Utilitarios.h"
#include "edoc/manager/U_eDoc.h"
#include "edoc/manager/coupon/U_eDoc_Cupom_Comum.h"
#include "platform/rtl/Exceptions.h"

bool TF_eDoc::EnviarNFCe(double, ui::RichEdit*, const TFormaEmissao&, TTipoEnvioNFCe) { return false; }
QString TF_eDoc::ResolverNFCe(double, const QString&, ui::RichEdit*, TTipoEnvioNFCe) { return {}; }
TRetornoManager TF_eDoc::ConsultarNFCe(double, const QString&, ui::RichEdit*, TTipoEnvioNFCe) { return {}; }
bool TF_eDoc::ReenviarNFCe(double, ui::RichEdit*, const TFormaEmissao&, const QString&, TTipoEnvioNFCe, int) {
    return false;
}
void TF_eDoc::TratarRejeicaoManagerNFCe(const QString&, double) {}
void TF_eDoc::EnviarLoteNFCe(ui::RichEdit*, const TFormaEmissao&, TRetornoManager&, TTipoEnvioNFCe, double) {}
bool TF_eDoc::ValidarEnvioNFCe(const TFormaEmissao&) { return false; }
void TF_eDoc::ConsultarSituacaoNFCe(const QString&, TTipoEnvioNFCe, TRetornoManager&, double) {}
void TF_eDoc::LerRetornoConsultaNFCe(const QString&, TRetornoManager&) {}
void TF_eDoc::LerRetornoEnvioNFCe(const QString&, const QString&, const QString&, TTipoEnvioNFCe, TRetornoManager&) {}
void TF_eDoc::AplicarSituacaoCupom(const TRetornoManager&, ui::RichEdit*, TTipoEnvioNFCe) {}
QString TF_eDoc::ResolverNoManagerNFCe(const QString&, TTipoEnvioNFCe) { return {}; }
QString TF_eDoc::ConsultarNumeracaoAutomatica(const QString&) { return {}; }
void TF_eDoc::CancelarNFCe(double, const QString&, const QString&, ui::RichEdit*, const QString&, TTipoEnvioNFCe) {}
void TF_eDoc::DescartarNFCe(double, const QString&, ui::RichEdit*, TTipoEnvioNFCe) {}
TRetornoManager TF_eDoc::InutilizarNFCe(const QString&, const QString&, const QString&, const QString&, bool,
                                        TTipoEnvioNFCe) {
    return {};
}
QString TF_eDoc::ImprimirNFCe(const QString&, ui::RichEdit*) { return {}; }
void TF_eDoc::PreviewNFCe(const QString&, ui::RichEdit*) {}
void TF_eDoc::EnviarEmailNFCe(double, const QString&, const QString&, ui::RichEdit*, TTipoEnvioNFCe) {}
void TF_eDoc::RecuperarXMLNFCe(const QString&, ui::RichEdit*, double, TTipoEnvioNFCe) {}
QString TF_eDoc::ImprimirNFe_NFCeManagerEdoc(const QString&, const QString&, const QString&, TTipoEnvioNFCe) {
    return {};
}
QString TF_eDoc::GetNomeDiretorioTemp() { return {}; }
double TF_eDoc::GerarNFCeNumeroLote(TTipoEnvioNFCe) { return 0; }
void TF_eDoc::GerarTX2NFCe(TNFCe&, ui::RichEdit*) {}
void TF_eDoc::GravarTX2Cupom(const TNFCe&) {}
void TF_eDoc::EscreverCamposTX2(QStringList&, data::Dataset&) {}
void TF_eDoc::GerarEmailTX2NFCe(QStringList&, double, TTipoEnvioNFCe) {}
void TF_eDoc::EnviarCFeSAT(ui::RichEdit*, const TFormaEmissao&, TRetornoManager&, TTipoEnvioNFCe, double) {}
bool TF_eDoc::ReenviarCFe(ui::RichEdit*, const TFormaEmissao&, TTipoEnvioNFCe, const QString&, double) { return false; }
void TF_eDoc::CancelarCFe(const QString&, const QString&, TTipoEnvioNFCe, const QString&, ui::RichEdit*, double) {}
