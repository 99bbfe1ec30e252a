// Stand-in of the SafeTrace client library, loaded by the sender at run time from the program's folder.
// envioXML(url, xml, usuario, senha) POSTs the XML (8-bit text, Latin-1) to the service address with the
// login as basic authentication and answers the service's text, or a text starting with "Falha" when the
// service gave no answer. The answer stays valid until the next call on the same thread.

#include <curl/curl.h>

#include <string>

namespace {

size_t Acumula(char* dados, size_t tamanho, size_t quantos, void* destino) {
    static_cast<std::string*>(destino)->append(dados, tamanho * quantos);
    return tamanho * quantos;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) const char* envioXML(const char* url, const char* xml,
                                                                       const char* usuario, const char* senha) {
    thread_local std::string resposta;
    resposta.clear();
    CURL* curl = curl_easy_init();
    if (!curl) {
        resposta = "Falha na inicialização da comunicação";
        return resposta.c_str();
    }
    curl_slist* cabecalhos = curl_slist_append(nullptr, "Content-Type: text/xml; charset=ISO-8859-1");
    curl_easy_setopt(curl, CURLOPT_URL, url ? url : "");
    curl_easy_setopt(curl, CURLOPT_POST, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, xml ? xml : "");
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
    curl_easy_setopt(curl, CURLOPT_HTTPAUTH, long(CURLAUTH_BASIC));
    curl_easy_setopt(curl, CURLOPT_USERNAME, usuario ? usuario : "");
    curl_easy_setopt(curl, CURLOPT_PASSWORD, senha ? senha : "");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 60000L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Acumula);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &resposta);
    const CURLcode codigo = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_slist_free_all(cabecalhos);
    curl_easy_cleanup(curl);
    if (codigo != CURLE_OK)
        resposta = std::string("Falha na comunicação com o serviço: ") + curl_easy_strerror(codigo);
    else if (status >= 400 && resposta.empty())
        resposta = "Falha HTTP " + std::to_string(status);
    return resposta.c_str();
}
