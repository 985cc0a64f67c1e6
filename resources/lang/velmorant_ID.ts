<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name>Velmorant</name>
    <message>
        <source>:brelk_product:</source>
        <translation>Velmorant का एक उत्पाद</translation>
    </message>
    <message>
        <source>:cancel:</source>
        <translation>रद्द करें</translation>
    </message>
    <message>
        <source>:chat_sett_enter:</source>
        <translation>Enter से संदेश भेजें</translation>
    </message>
    <message>
        <source>:close_session:</source>
        <translation>साइन आउट</translation>
    </message>
    <message>
        <source>:configuration:</source>
        <translation>सेटिंग्स</translation>
    </message>
    <message>
        <source>:connection_timeout:</source>
        <translation>Koneksi ditolak atau waktu tunggu habis. Periksa koneksi internet Anda dan coba lagi</translation>
    </message>
    <message>
        <source>:contacts:</source>
        <translation>संपर्क</translation>
    </message>
    <message>
        <source>:creating_unique_file:</source>
        <translation>एकल फ़ाइल बनाई जा रही है</translation>
    </message>
    <message>
        <source>:decompressing:</source>
        <translation>डीकंप्रेस हो रहा है</translation>
    </message>
    <message>
        <source>:decrypt:</source>
        <translation>डिक्रिप्ट</translation>
    </message>
    <message>
        <source>:decrypt_error_dna:</source>
        <translation>File tidak dapat didekripsi. Isi tidak terbaca atau DNA salah</translation>
    </message>
    <message>
        <source>:decrypting:</source>
        <translation>डिक्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:downloading:</source>
        <translation>Mengunduh</translation>
    </message>
    <message>
        <source>:encrypt:</source>
        <translation>एन्क्रिप्ट</translation>
    </message>
    <message>
        <source>:encrypting:</source>
        <translation>एन्क्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>अक्सर पूछे जाने वाले प्रश्न</translation>
    </message>
    <message>
        <source>:general:</source>
        <translation>सामान्य</translation>
    </message>
    <message>
        <source>:generating_dir_tree:</source>
        <translation>निर्देशिका ट्री बनाई जा रही है</translation>
    </message>
    <message>
        <source>:hint_about_velmorant:</source>
        <translation>Velmorant के बारे में</translation>
    </message>
    <message>
        <source>:hint_decrypt_file:</source>
        <translation>फ़ाइलें डिक्रिप्ट करें</translation>
    </message>
    <message>
        <source>:hint_encrypt_file:</source>
        <translation>फ़ाइलें और फ़ोल्डर एन्क्रिप्ट करें</translation>
    </message>
    <message>
        <source>:hint_insert_files_vu:</source>
        <translation>वर्चुअल ड्राइव में फ़ाइलें जोड़ी जा रही हैं ...</translation>
    </message>
    <message>
        <source>:invalid_file_name:</source>
        <translation>Nama file tidak valid.</translation>
    </message>
    <message>
        <source>:language:</source>
        <translation>भाषा</translation>
    </message>
    <message>
        <source>:language_change:</source>
        <translation>भाषा बदलें</translation>
    </message>
    <message>
        <source>:language_selection:</source>
        <translation>भाषा चयन</translation>
    </message>
    <message>
        <source>:loading:</source>
        <translation>लोड हो रहा है...</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>मैं</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>नहीं</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message>
        <source>:save_file_error:</source>
        <translation>File tidak dapat disimpan di folder tersebut.</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>फ़ोल्डर चुनें</translation>
    </message>
    <message>
        <source>:send_file_error:</source>
        <translation>File tidak dapat dikirim.</translation>
    </message>
    <message>
        <source>:sending:</source>
        <translation>Mengirim</translation>
    </message>
    <message>
        <source>:stegano_extract:</source>
        <translation>चित्र से निकालें</translation>
    </message>
    <message>
        <source>:stegano_hide:</source>
        <translation>चित्र में छिपाएँ</translation>
    </message>
    <message>
        <source>:steganography:</source>
        <translation>स्टेग्नोग्राफ़ी</translation>
    </message>
    <message>
        <source>:support:</source>
        <translation>सहायता</translation>
    </message>
    <message>
        <source>:verify_connection_msg:</source>
        <translation>यह कार्य करने के लिए अपना कनेक्शन जाँचें।</translation>
    </message>
    <message>
        <source>:virtual_units:</source>
        <translation>वर्चुअल यूनिट</translation>
    </message>
    <message>
        <source>:wants_to_be_your_friend:</source>
        <translation>आपका मित्र बनना चाहता है।</translation>
    </message>
    <message>
        <source>:warn_resolution2:</source>
        <translation>Velmorant चलने का प्रयास करेगा। लेकिन सर्वोत्तम परिणामों के लिए </translation>
    </message>
    <message>
        <source>:warn_resolution3:</source>
        <translation>कम से कम 1024x768 का रिज़ॉल्यूशन होना चाहिए</translation>
    </message>
    <message>
        <source>:warn_resolution:</source>
        <translation>आपकी स्क्रीन का रिज़ॉल्यूशन Velmorant के लिए बहुत छोटा है।</translation>
    </message>
    <message>
        <source>:writting_msg_cnt:</source>
        <translation>लिख रहे हैं ...</translation>
    </message>
    <message>
        <source>:yes:</source>
        <translation>हाँ</translation>
    </message>
</context>
</TS>
