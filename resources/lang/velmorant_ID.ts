<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="hi">
<context>
    <name>Velmorant</name>
    <message>
        <source>:account:</source>
        <translation>Akun</translation>
    </message>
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
        <source>:decrypting:</source>
        <translation>डिक्रिप्ट हो रहा है</translation>
    </message>
    <message>
        <source>:email:</source>
        <translation>Email</translation>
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
        <source>:error_sending_code:</source>
        <translation>Gagal mengirim kode. Periksa email dan koneksi internet Anda</translation>
    </message>
    <message>
        <source>:expired_code:</source>
        <translation>Kode berlaku selama 5 menit. Silakan minta kode lagi</translation>
    </message>
    <message>
        <source>:faqs:</source>
        <translation>अक्सर पूछे जाने वाले प्रश्न</translation>
    </message>
    <message>
        <source>:finish_register:</source>
        <translation>Selesai</translation>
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
        <source>:go_back:</source>
        <translation>Kembali</translation>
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
        <source>:hint_start_session:</source>
        <translation>Sedang masuk...</translation>
    </message>
    <message>
        <source>:invalid_code:</source>
        <translation>Kode tidak valid</translation>
    </message>
    <message>
        <source>:invalid_picture:</source>
        <translation>Gambar tidak dapat dibaca. Pilih gambar lain.</translation>
    </message>
    <message>
        <source>:invalid_user_password:</source>
        <translation>Nama pengguna atau kata sandi tidak valid.</translation>
    </message>
    <message>
        <source>:key_generation_failed:</source>
        <translation>Kunci akun tidak dapat dibuat. Tidak ada yang didaftarkan; silakan coba lagi.</translation>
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
        <source>:login:</source>
        <translation>Masuk</translation>
    </message>
    <message>
        <source>:me:</source>
        <translation>मैं</translation>
    </message>
    <message>
        <source>:next:</source>
        <translation>Berikutnya</translation>
    </message>
    <message>
        <source>:no:</source>
        <translation>नहीं</translation>
    </message>
    <message>
        <source>:no_account_yet:</source>
        <translation>Belum punya akun? Daftar!</translation>
    </message>
    <message>
        <source>:no_camera:</source>
        <translation>Tidak ada kamera yang ditemukan di komputer ini.</translation>
    </message>
    <message>
        <source>:off_msg_init_session:</source>
        <translation>Pengguna yang dimasukkan harus pernah masuk secara 'Online' sebelumnya.</translation>
    </message>
    <message>
        <source>:ok:</source>
        <translation>ठीक है</translation>
    </message>
    <message>
        <source>:password:</source>
        <translation>Kata sandi</translation>
    </message>
    <message>
        <source>:privacy_policy:</source>
        <translation>गोपनीयता नीति</translation>
    </message>
    <message>
        <source>:repeat_password:</source>
        <translation>Ulangi kata sandi</translation>
    </message>
    <message>
        <source>:retake_photo:</source>
        <translation>Ambil ulang</translation>
    </message>
    <message>
        <source>:select_folder:</source>
        <translation>फ़ोल्डर चुनें</translation>
    </message>
    <message>
        <source>:sending_code:</source>
        <translation>Mengirim kode validasi</translation>
    </message>
    <message>
        <source>:show_name:</source>
        <translation>Nama saya</translation>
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
        <source>:take_photo:</source>
        <translation>Ambil foto</translation>
    </message>
    <message>
        <source>:user_created_successfully:</source>
        <translation>Pengguna berhasil dibuat</translation>
    </message>
    <message>
        <source>:user_or_email:</source>
        <translation>Pengguna atau email</translation>
    </message>
    <message>
        <source>:username:</source>
        <translation>Nama pengguna</translation>
    </message>
    <message>
        <source>:validating_code:</source>
        <translation>Memvalidasi kode</translation>
    </message>
    <message>
        <source>:validation_code_sent:</source>
        <translation>Kode validasi telah dikirim ke email Anda. Silakan tulis di bawah ini.</translation>
    </message>
    <message>
        <source>:validation_friendly:</source>
        <translation>Kami perlu tahu bahwa ini memang Anda</translation>
    </message>
    <message>
        <source>:velmorant_login_title:</source>
        <translation>Masuk ke Velmorant</translation>
    </message>
    <message>
        <source>:velmorant_register_title:</source>
        <translation>Pendaftaran di Velmorant</translation>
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
        <source>:who_are_you:</source>
        <translation>Siapa Anda?</translation>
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
